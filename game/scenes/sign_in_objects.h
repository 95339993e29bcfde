#pragma once

namespace eng {
class Scene;
}

class Firebase_Auth;
class Firebase_Auth_Andriod;
class Firebase_Auth_Guest;
class Firebase_Auth_iOS;
class Firebase_Log;
class GameManager;

struct SignInObjects {
    Firebase_Auth* auth = nullptr;
    Firebase_Auth_Andriod* playGames = nullptr;
    Firebase_Auth_Guest* guest = nullptr;
    Firebase_Auth_iOS* gameCenter = nullptr;
    GameManager* gameManager = nullptr;
};

// Spawns the sign-in object ("Firebase_Auth": the sign-in component, its three platform parts and
// the sign-in canvas, hidden, for the panels to go under) and the identity holder ("GameManager"),
// wired to the sign-in component and to `log`. Sign-in starts with the objects' start, so they are
// spawned active only where signing in is due. The panels are wired by whoever builds them.
SignInObjects BuildSignIn(eng::Scene& scene, Firebase_Log* log);

// The seven panels of the sign-in canvas, each a shaded window with its text and buttons, hidden
// until the flow shows one, wired to the platform parts of `o`.
void BuildSignInPanels(const SignInObjects& o);
