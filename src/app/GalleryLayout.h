#pragma once

#include "platform/base/Math.h"

#include <array>
#include <string_view>

// Where the gallery puts things, in design units. The real-window test
// reads its screenshots at these places.
namespace GalleryLayout {

// The sprite grid: pages of kColumns x kRows cells.
constexpr int kColumns = 8;
constexpr int kRows = 6;
constexpr float kCell = 88.0f;
constexpr float kCellInner = 76.0f;
constexpr float kGridTop = 535.0f;
constexpr float kPageRowY = -30.0f;
constexpr float kPageButtonX = 315.0f;

// One line per selectable language.
constexpr float kLanguageTop = -80.0f;
constexpr float kLanguageStep = 36.0f;
constexpr float kLanguageFontSize = 23.0f;

// Single characters drawn large: two of each CJK script, then one the font
// does not have, which shows the missing-glyph box for comparison.
constexpr float kProbeY = -424.0f;
constexpr float kProbeCell = 62.0f;
constexpr float kProbeFontSize = 46.0f;
constexpr float kProbeFirstX = -186.0f;
constexpr float kProbeStep = 74.0f;
constexpr std::array<std::string_view, 7> kProbeGlyphs { "한", "글", "あ", "カ", "中", "文", "\u0E01" };
constexpr int kMissingProbe = 6;
constexpr Vector2 ProbeCentre(int index) { return { kProbeFirstX + kProbeStep * static_cast<float>(index), kProbeY }; }

// The widgets.
constexpr float kControlsY = -525.0f;
constexpr Vector2 kButtonCentre { -225.0f, kControlsY };
constexpr Vector2 kButtonSize { 210.0f, 72.0f };
constexpr Vector2 kToggleCentre { -10.0f, kControlsY };
constexpr Vector2 kToggleSize { 64.0f, 64.0f };
constexpr Vector2 kDraggableStart { 230.0f, kControlsY };
constexpr Vector2 kDraggableSize { 76.0f, 76.0f };

constexpr float kFaceLabelY = -590.0f;
constexpr float kFillBarY = -622.0f;

} // namespace GalleryLayout
