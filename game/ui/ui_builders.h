#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_rasterizer.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace eng

// Small helpers that lay out interface nodes in code, in the logical 720 x 1280 screen. Rectangles
// are given by their top-left corner inside the parent's rectangle.
namespace uib {

// The palette of the interface: dark slate panels with a warm gold edge.
namespace colors {
inline constexpr eng::Color kPanel{0.15f, 0.17f, 0.23f, 0.97f};
inline constexpr eng::Color kPanelInner{0.20f, 0.23f, 0.31f, 1.0f};
inline constexpr eng::Color kEdge{0.79f, 0.64f, 0.29f, 1.0f};
inline constexpr eng::Color kText{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr eng::Color kTextDim{0.70f, 0.73f, 0.80f, 1.0f};
inline constexpr eng::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr eng::Color kButton{0.29f, 0.56f, 0.33f, 1.0f};
inline constexpr eng::Color kHud{0.05f, 0.06f, 0.09f, 0.72f};
inline constexpr eng::Color kGold{1.0f, 0.86f, 0.45f, 1.0f};         // titles, prices, what stands out
inline constexpr eng::Color kTitleStrip{0.11f, 0.12f, 0.17f, 1.0f};  // the band a window's title lies on
inline constexpr eng::Color kWell{0.08f, 0.09f, 0.12f, 1.0f};        // the sunken ground a list or grid lies in
inline constexpr eng::Color kRowFill{0.20f, 0.23f, 0.31f, 1.0f};     // one row of a list
inline constexpr eng::Color kGrey{0.32f, 0.34f, 0.42f, 1.0f};        // a closing or switched-off button
inline constexpr eng::Color kBlue{0.24f, 0.42f, 0.68f, 1.0f};        // a second action beside the main one
inline constexpr eng::Color kViolet{0.45f, 0.30f, 0.66f, 1.0f};      // prestige stats, the draw of ten
inline constexpr eng::Color kParchment{0.93f, 0.89f, 0.80f, 1.0f};   // the plate a card's picture lies on
inline constexpr eng::Color kRed{0.72f, 0.22f, 0.20f, 1.0f};         // what cannot be undone: discard, prestige
inline constexpr eng::Color kQuitRed{0.72f, 0.25f, 0.22f, 1.0f};     // quitting from the start-up screens
}  // namespace colors

// The sorting orders the stage's windows share (quests, ranking, rewards, dungeons): a window lies
// above the menu's windows and the recipe panels, below the settings and the messages; the buttons
// that open them sit on the stage, above the stage and the HUD, below the menu.
inline constexpr int kWindowOrder = 25;
inline constexpr int kButtonOrder = 5;

// A node placed by its top-left corner.
eng::GameObject& node(eng::GameObject& parent, std::string name, eng::RectF r);
// A node with its pivot at its centre (notices scale around it), centred on `centre`.
eng::GameObject& centred(eng::GameObject& parent, std::string name, eng::Vec2 centre, eng::Vec2 size);
// A node that fills its parent.
eng::GameObject& fill(eng::GameObject& parent, std::string name);

eng::Image& image(eng::GameObject& o, eng::Color c, bool receivesTaps = false);
// A framed panel: the edge colour as a border of `edge` pixels around the fill colour.
eng::GameObject& panel(eng::GameObject& parent, std::string name, eng::RectF r, eng::Color fill = colors::kPanel,
                       eng::Color edge = colors::kEdge, float edgePx = 3.0f);
// The dark band across the top of a panel (child "Title"), inside its 3-pixel edge; the caller puts
// the title's label on it.
eng::GameObject& titleStrip(eng::GameObject& panel, float panelWidth, float height);

// No text of the interface is smaller than this: on the smallest window the game is laid out for
// (450 x 800, 0.625 of the logical screen) it is 12.5 pixels, where Hangul still reads.
inline constexpr float kMinTextSize = 20.0f;

// Labels fit their text to their node (wrap, then shrink down to kMinTextSize); `size` is raised to
// kMinTextSize when it is below it.
eng::Label& label(eng::GameObject& o, std::string_view text, float size, eng::Color c = colors::kText,
                  eng::HAlign h = eng::HAlign::Center, eng::VAlign v = eng::VAlign::Middle);
eng::Label& labelNode(eng::GameObject& parent, std::string name, eng::RectF r, std::string_view text, float size,
                      eng::Color c = colors::kText, eng::HAlign h = eng::HAlign::Center);

// A coloured button with a centred caption (child "Text").
eng::Button& button(eng::GameObject& parent, std::string name, eng::RectF r, std::string_view caption,
                    eng::Color c = colors::kButton, float textSize = 28.0f);

// A horizontal slider on a track: children "Fill Area"/"Fill" and "Handle".
eng::Slider& slider(eng::GameObject& parent, std::string name, eng::RectF r);

}  // namespace uib
