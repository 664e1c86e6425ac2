#include "layouts/TutorialGuideTemplate.h"

#include "board/GameBlockManager.h"
#include "game/GameManager.h"
#include "platform/base/Resources.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "tables/TableManager.h"
#include "tables/TextKeys.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialHand.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace UiKit;

namespace {

constexpr std::array<std::string_view, TUTORIAL_STEP_COUNT> kHintKeys {
    TextKeys::TUTORIAL_STEP1, TextKeys::TUTORIAL_STEP2, TextKeys::TUTORIAL_STEP3,
};

// The hand's picture has its fingertip at (60, 10) px of a 150 x 190
// sprite; this offset puts the fingertip on the hand node's origin.
constexpr Vector2 kFingertipOffset { 15.0f, -85.0f };
// A dragged block stands this far above the finger.
constexpr float kLift = 150.0f;

// The animation clips of the hands depend on where the board and the slots
// are, so each guide owns its own; the animators point into this holder,
// which lives on the guide's node and goes with it.
class GuideClips : public Component {
public:
    std::vector<std::unique_ptr<AnimationClip>> clips;
};

// Two passes of the drag: appear on the block, press (the block picture
// lights up), carry it to the target with its ghost, let go, fade.
AnimationClip MakeHandClip(Vector2 from, Vector2 to)
{
    AnimationClip c;
    c.name = "TutorialHand";
    constexpr float kPass = 2.3f;
    constexpr int kPasses = 2;
    c.duration = kPass * kPasses;
    // Thirty poses a second are still a smooth stroke of the finger, at
    // half the drawing of the display's rate.
    c.sampleStep = 1.0f / 30.0f;
    // The tracks are filled together below; reserving keeps the references
    // to them valid while the next one is added.
    c.tracks.reserve(5);
    auto& x = c.AddTrack("", AnimationClip::Property::PositionX, AnimationClip::Curve::EaseInOut);
    auto& y = c.AddTrack("", AnimationClip::Property::PositionY, AnimationClip::Curve::EaseInOut);
    auto& alpha = c.AddTrack("", AnimationClip::Property::Alpha, AnimationClip::Curve::Linear);
    auto& press = c.AddTrack("Image", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
    auto& ghost = c.AddTrack("Ghost", AnimationClip::Property::Alpha, AnimationClip::Curve::Linear);
    for (int pass = 0; pass < kPasses; ++pass) {
        const float t = kPass * static_cast<float>(pass);
        x.keys.push_back({ t, from.x });
        x.keys.push_back({ t + 0.55f, from.x });
        x.keys.push_back({ t + 1.55f, to.x });
        x.keys.push_back({ t + kPass - 0.01f, to.x });
        y.keys.push_back({ t, from.y });
        y.keys.push_back({ t + 0.55f, from.y });
        y.keys.push_back({ t + 1.55f, to.y });
        y.keys.push_back({ t + kPass - 0.01f, to.y });
        alpha.keys.push_back({ t, 0.0f });
        alpha.keys.push_back({ t + 0.25f, 1.0f });
        alpha.keys.push_back({ t + 1.8f, 1.0f });
        alpha.keys.push_back({ t + 2.15f, 0.0f });
        alpha.keys.push_back({ t + kPass - 0.01f, 0.0f });
        press.keys.push_back({ t, 1.0f });
        press.keys.push_back({ t + 0.35f, 1.0f });
        press.keys.push_back({ t + 0.5f, 0.86f });
        press.keys.push_back({ t + 1.6f, 0.86f });
        press.keys.push_back({ t + 1.75f, 1.0f });
        ghost.keys.push_back({ t, 0.0f });
        ghost.keys.push_back({ t + 0.45f, 0.0f });
        ghost.keys.push_back({ t + 0.6f, 0.8f });
        ghost.keys.push_back({ t + 1.6f, 0.8f });
        ghost.keys.push_back({ t + 1.75f, 0.0f });
        c.AddEvent(t + 0.45f, TutorialHand::EVENT_FOCUS_IN);
        c.AddEvent(t + 1.65f, TutorialHand::EVENT_FOCUS_OUT);
    }
    c.AddEvent(c.duration, TutorialHand::EVENT_END_ANIMATION);
    return c;
}

const AnimationClip& TargetPulseClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "TutorialTarget";
        c.duration = 1.2f;
        c.loop = true;
        // A slow pulse: fifteen poses a second are as smooth to the eye.
        c.sampleStep = 1.0f / 15.0f;
        auto& alpha = c.AddTrack("Cells", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        alpha.keys = { { 0.0f, 0.55f }, { 0.6f, 1.0f }, { 1.2f, 0.55f } };
        auto& bob = c.AddTrack("ArrowHolder/Arrow", AnimationClip::Property::PositionY, AnimationClip::Curve::EaseInOut);
        bob.keys = { { 0.0f, 0.0f }, { 0.6f, 14.0f }, { 1.2f, 0.0f } };
        return c;
    }();
    return clip;
}

const AnimationClip& FocusGlowClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "TutorialFocus";
        c.duration = 0.8f;
        c.loop = true;
        c.sampleStep = 1.0f / 15.0f;
        auto& scale = c.AddTrack("", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        scale.keys = { { 0.0f, 1.0f }, { 0.4f, 1.08f }, { 0.8f, 1.0f } };
        return c;
    }();
    return clip;
}

// Where the pictures go: the board frame and the slots of the main scene,
// in the guide's own coordinates.
struct Layout {
    Node* guide = nullptr;
    Node* board = nullptr; // the dragging container, laid over the board frame
    std::array<Node*, SLOT_COUNT> slots {};
    int tileSize = 78;

    Vector2 Local(Vector2 world) const { return guide->WorldToLocal(world); }
    // Cell (x, y) lies at x * tileSize, y * tileSize in the board container; with 78 px tiles,
    // cell (2, 3) is at (156, 234). The point then goes through world space into the guide's
    // frame. Fractions are allowed, as for the middle of the board. With no board the product is
    // used as a world position.
    Vector2 Cell(float x, float y) const
    {
        const Vector2 local { x * static_cast<float>(tileSize), y * static_cast<float>(tileSize) };
        return Local(board ? board->LocalToWorld(local) : local);
    }
    // An unset slot gives the guide's origin. The index is used unchecked, so it must lie in 0 to
    // SLOT_COUNT - 1.
    Vector2 Slot(int slot) const
    {
        Node* node = slots[static_cast<std::size_t>(slot)];
        return node ? Local(node->WorldPosition().XY()) : Vector2 {};
    }
};

// Finds a slot's block through its position in the block catalogue. Returns null when the
// catalogue is too short; BuildTutorialGuide then leaves out that step's target and hand. The
// table keeps ownership.
const TableBlock* SlotBlock(int slot)
{
    const auto& catalogue = TableManager::Instance().block.blocks;
    const int position = Tutorial::SLOT_CATALOGUE_POSITIONS[static_cast<std::size_t>(slot)];
    return position < static_cast<int>(catalogue.size()) ? catalogue[static_cast<std::size_t>(position)].get() : nullptr;
}

// Wraps the block's index round the tiles of the first tile set: with 8 tiles, index 10 takes tile
// 2. The empty checks come first because a remainder by a count of 0 is undefined.
const Sprite* BlockSprite(const TableBlock& block)
{
    const TileSetData& sets = TableManager::Instance().tileSet;
    if (sets.tileSets.empty() || sets.tileSets.front().array_tileSet.empty())
        return nullptr;
    const int count = static_cast<int>(sets.tileSets.front().array_tileSet.size());
    return sets.GetSprite(static_cast<TILE_TYPE>(block.index % count));
}

// Builds the two looks of one step's block over its slot, a plain light and a pulsing frame. It
// needs no TableBlock, so it is made even when the step's block is not in the catalogue.
void BuildBlockPicture(TutorialGuide* guide, const Layout& layout, int step)
{
    const auto& data = Tutorial::STEPS[static_cast<std::size_t>(step)];
    Node* picture = AddNode(guide->m_trans_blocks, "Block_" + std::to_string(step + 1), layout.Slot(data.slot),
        { 200.0f, 200.0f });
    Node* normal = AddNode(picture, "Normal", {}, { 200.0f, 200.0f });
    AddImage(normal, "Light", "Sprites/Board/slot_light", {}, { 230.0f, 230.0f }, Color::White().WithAlpha(0.45f));
    Node* focus = AddNode(picture, "Focus", {}, { 200.0f, 200.0f });
    AddImage(focus, "Light", "Sprites/Board/slot_light", {}, { 260.0f, 260.0f });
    AddSliced(focus, "Frame", "Sprites/Tutorial/focus_frame", {}, { 210.0f, 210.0f }, 56.0f);
    focus->AddComponent<Animator>()->clip = &FocusGlowClip();
    focus->SetActive(false);

    guide->m_obj_block[static_cast<std::size_t>(step)] = picture;
    guide->m_obj_blocks_normal[static_cast<std::size_t>(step)] = normal;
    guide->m_obj_blocks_focus[static_cast<std::size_t>(step)] = focus;
}

void BuildTarget(TutorialGuide* guide, const Layout& layout, int step, const TableBlock& block)
{
    const auto& data = Tutorial::STEPS[static_cast<std::size_t>(step)];
    Node* target = AddNode(guide->m_trans_blanks, "Blank_" + std::to_string(step + 1));
    Node* cells = AddNode(target, "Cells");
    cells->AddComponent<CanvasGroup>();
    float top = -1e9f;
    float topX = 0.0f;
    for (const TableTile& tile : block.tile) {
        const Vector2 at = layout.Cell(static_cast<float>(data.targetX + tile.x), static_cast<float>(data.targetY + tile.y));
        AddImage(cells, "Cell", "Sprites/Tutorial/target_cell", at, { 76.0f, 76.0f });
        // Finds the highest tile for the arrow to point at. The comparison is strict, so of
        // several tiles in the top row the first in the block's list wins.
        if (at.y > top) {
            top = at.y;
            topX = at.x;
        }
    }
    Node* arrowHolder = AddNode(target, "ArrowHolder", { topX, top + 92.0f });
    Node* arrow = AddNode(arrowHolder, "Arrow");
    AddImage(arrow, "Image", "Sprites/Tutorial/arrow", {});
    // The arrow bobs inside its holder, so the clip's offsets are the same
    // for every target.
    target->AddComponent<Animator>()->clip = &TargetPulseClip();

    // The step's hint, in a bubble over the top of the board with its tail
    // touching the board's top edge; it covers the mission panel, which
    // means nothing yet.
    const Vector2 boardTop = layout.Cell(3.5f, 7.0f);
    const float tailBelowCentre = 71.0f; // the bubble's tail tip, from its centre
    // boardTop is the centre of row 7, midway between columns 3 and 4. Half a tile leads up to the
    // board's edge, 2 px down lets the tail overlap it, and 71 up reaches the bubble's centre:
    // with 78 px tiles, 39 - 2 + 71 = 108 above the row's centre.
    Image* bubble = AddImage(target, "Bubble", "Sprites/Tutorial/bubble",
        { boardTop.x, boardTop.y + 0.5f * static_cast<float>(layout.tileSize) - 2.0f + tailBelowCentre });
    TextStyle hint;
    hint.fontSize = 28.0f;
    hint.bold = true;
    hint.wrap = true;
    hint.color = Color::Hex(0x26305c);
    AddLabel(bubble->GetNode(), "Text", kHintKeys[static_cast<std::size_t>(step)], { 0.0f, 14.0f }, { 460.0f, 120.0f },
        hint);
    guide->m_obj_blank[static_cast<std::size_t>(step)] = target;
}

// Builds one step's hand with its ghost block and its own clip. The clip goes into the holder
// before the animator takes its address; being held by pointer, it keeps that address when the
// vector grows.
void BuildHand(TutorialGuide* guide, GuideClips* clips, const Layout& layout, int step, const TableBlock& block)
{
    const auto& data = Tutorial::STEPS[static_cast<std::size_t>(step)];
    const Vector2 from = layout.Slot(data.slot);
    const Vector2 target = layout.Cell(static_cast<float>(data.targetX), static_cast<float>(data.targetY));
    // The finger stops 150 below the target cell because the ghost rides 150 above the finger: for
    // a target at y = 300 the hand ends at 150 and the ghost's origin is back at 300. The ghost's
    // tile (0, 0) thus covers the cell (targetX, targetY).
    const Vector2 to { target.x, target.y - kLift };

    Node* hand = AddNode(guide->m_trans_hand, "Hand_" + std::to_string(step + 1), from);
    hand->SetActive(false);
    hand->AddComponent<CanvasGroup>();

    // The block the hand carries, where the real one will be while dragged.
    Node* ghost = AddNode(hand, "Ghost", { 0.0f, kLift });
    ghost->AddComponent<CanvasGroup>()->alpha = 0.0f;
    const Sprite* sprite = BlockSprite(block);
    for (const TableTile& tile : block.tile) {
        Image* image = AddImage(ghost, "Tile", "", { static_cast<float>(tile.x * layout.tileSize),
            static_cast<float>(tile.y * layout.tileSize) }, { 70.0f, 70.0f });
        image->sprite = sprite;
    }
    AddImage(hand, "Image", "Sprites/Tutorial/hand", kFingertipOffset);

    clips->clips.push_back(std::make_unique<AnimationClip>(MakeHandClip(from, to)));
    Animator* animator = hand->AddComponent<Animator>();
    animator->clip = clips->clips.back().get();
    guide->m_tuto_hand[static_cast<std::size_t>(step)] = hand->AddComponent<TutorialHand>();
}

} // namespace

// Has to run when GameManager and its block manager exist, or the pictures do not follow the
// board: cells are then taken as world positions and slots as the guide's origin.
Node* BuildTutorialGuide(Node* parent)
{
    Node* node = AddNode(parent, "TutorialGuide");
    TutorialGuide* guide = node->AddComponent<TutorialGuide>();
    GuideClips* clips = node->AddComponent<GuideClips>();
    guide->m_trans_blocks = AddNode(node, "Blocks");
    guide->m_trans_blanks = AddNode(node, "Blanks");
    guide->m_trans_hand = AddNode(node, "Hands");

    Layout layout;
    layout.guide = node;
    layout.tileSize = TableManager::Instance().tile_size;
    if (GameManager* game = GameManager::Instance(); game && game->blockManager) {
        layout.board = game->blockManager->trans_blocks;
        layout.slots = game->blockManager->m_trans_slots;
    }

    for (int step = 0; step < TUTORIAL_STEP_COUNT; ++step) {
        const TableBlock* block = SlotBlock(Tutorial::STEPS[static_cast<std::size_t>(step)].slot);
        BuildBlockPicture(guide, layout, step);
        if (!block)
            continue;
        BuildTarget(guide, layout, step, *block);
        BuildHand(guide, clips, layout, step, *block);
    }
    // Comes last, once the block pictures of all steps are in the guide's arrays.
    guide->ShowBlockImage();
    return node;
}

void RegisterTutorialGuide() { Resources::RegisterTemplate(Tutorial::GUIDE_TEMPLATE, BuildTutorialGuide); }
