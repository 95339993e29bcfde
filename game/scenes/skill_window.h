#pragma once

namespace eng {
class Scene;
}

// The skill panel in the menu's "Skill" tab, the unlock pop-up and the skill bar over the bottom of
// the stage. Needs the menu built.
void BuildSkillWindows(eng::Scene& scene);

// The stage's side of the skills: the parent the cast skill objects go under and their templates,
// handed to the interface scene's SkillManager. Built with the stage scene, so every reload hands
// them over again and takes the live skill objects away.
void BuildSkillStage(eng::Scene& scene);
