#include "tutorial/Tutorial.h"

#include "board/GameBlock.h"
#include "board/GameBlockManager.h"
#include "board/GameMapManager.h"
#include "feedback/EffectManager.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "rules/ScoreEffectType.h"
#include "tables/TableManager.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UiKit.h"

#include <string>

namespace {

constexpr Vector2 kBackSize { 800.0f, 1400.0f };
constexpr Color kBackColor { 0.0f, 0.0f, 0.0f, 0.01f };
constexpr std::array<const char*, SLOT_COUNT> kSlotNames { "slot_01", "slot_02", "slot_03" };

} // namespace

Tutorial* Tutorial::Create()
{
    Node* node = Node::Create(NODE_NAME);
    return node ? node->AddComponent<Tutorial>() : nullptr;
}

void Tutorial::Start() { StartRoutine(SetUp()); }

int Tutorial::CurrentSlot() const
{
    const int step = static_cast<int>(tutorial_step);
    return step >= 0 && step < TUTORIAL_STEP_COUNT ? STEPS[static_cast<std::size_t>(step)].slot : -1;
}

bool Tutorial::IsCurrent(int slotIndex) const
{
    return !m_placing && slotIndex >= 0 && slotIndex == CurrentSlot()
        && tutorial_blocks[static_cast<std::size_t>(slotIndex)] != nullptr;
}

Routine Tutorial::SetUp()
{
    GameManager* game = GameManager::Instance();
    GameBlockManager* blockManager = game->blockManager;

    // 1. The tutorial's container sits just under the canvas's last child,
    // so whatever the canvas shows in front of everything stays in front.
    Node* canvas = Engine::Current()->FindNode(CANVAS_PATH);
    if (!canvas)
        canvas = Engine::Current()->FindNode(SCENE_CANVAS_PATH);
    if (!canvas) {
        Log::Error(std::string("Tutorial: no ") + CANVAS_PATH + " in the scene; the tutorial hangs under the scene root");
        canvas = Engine::Current()->SceneRoot();
    }
    root = UiKit::AddNode(canvas, NODE_NAME);
    root->SetAsLastSibling();
    if (const std::size_t index = root->GetSiblingIndex(); index > 0)
        root->SetSiblingIndex(index - 1);

    // 2. A nearly invisible cover keeps touches from the game behind.
    ScreenAnchor::Fill(UiKit::AddCover(root, "Back", {}, kBackSize, kBackColor)->GetNode());

    // 3. A fresh game whose engine slots hold the tutorial's blocks.
    DataManager::Instance().ResetData();
    game->ResetGameData();
    game->vexoManager.SetTutorial();

    // 4.
    tileSize = TableManager::Instance().tile_size;

    // 5. The tutorial's own slot row, small, over the game's slots.
    Node* slots = UiKit::AddNode(root, "Slots");
    slots->localScale = { SLOT_SCALE, SLOT_SCALE, 0.0f };
    for (int i = 0; i < SLOT_COUNT; ++i) {
        Node* slot = UiKit::AddNode(slots, kSlotNames[static_cast<std::size_t>(i)]);
        if (blockManager && blockManager->m_trans_slots[static_cast<std::size_t>(i)])
            slot->SetWorldPosition(blockManager->m_trans_slots[static_cast<std::size_t>(i)]->WorldPosition());
        trans_slot[static_cast<std::size_t>(i)] = slot;
    }

    // 6. The dragging container over the board frame: cell coordinates in
    // it name the board's cells.
    trans_blocks = UiKit::AddNode(root, "Block");
    if (blockManager && blockManager->trans_blocks)
        trans_blocks->SetWorldPosition(blockManager->trans_blocks->WorldPosition());

    // 7. The guide.
    if (Node* guide = Resources::Instantiate(GUIDE_TEMPLATE, root)) {
        tuto_guide = guide->GetComponent<TutorialGuide>();
        guide->localPosition = {};
        guide->localScale = Vector3::One();
    }
    if (tuto_guide) {
        tuto_guide->Init();
        tuto_guide->ChangeTutorialStep(tutorial_step);
        tuto_guide->SortTransform(slots, trans_blocks);
    } else {
        Log::Error(std::string("Tutorial: the template ") + GUIDE_TEMPLATE + " is missing; no guide is shown");
        slots->SetAsLastSibling();
        trans_blocks->SetAsLastSibling();
    }

    // 8, 9. The tutorial's own block views, made outside the block pool.
    const auto& catalogue = TableManager::Instance().block.blocks;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const int position = SLOT_CATALOGUE_POSITIONS[static_cast<std::size_t>(i)];
        Node* node = Resources::Instantiate(BLOCK_TEMPLATE, trans_slot[static_cast<std::size_t>(i)]);
        GameBlock* view = node ? node->GetComponent<GameBlock>() : nullptr;
        if (!view || position >= static_cast<int>(catalogue.size())) {
            Log::Error("Tutorial: cannot build the block of slot " + std::to_string(i));
            continue;
        }
        node->localPosition = {};
        node->localScale = Vector3::One();
        view->Init();
        view->SetActions([this](int slot, Vector3 p) { SelectBlock(slot, p); },
            [this](int slot, Vector3 p) { Dragging(slot, p); },
            [this](int slot, Vector3 p) { EndDragging(slot, p); });
        view->SetBlockData(catalogue[static_cast<std::size_t>(position)].get(), i);
        tutorial_blocks[static_cast<std::size_t>(i)] = view;
    }

    // 10. Only the first step's block is shown.
    ShowStepBlocks();

    // 11, 12.
    co_await Seconds { GUIDE_DELAY };
    if (onGuideStart)
        onGuideStart();
    if (tuto_guide)
        tuto_guide->ShowGuide();
}

void Tutorial::Update()
{
    if (IsFinished())
        return;
    // The hand steps aside while the player touches anything and comes
    // back after a while without input.
    if (Input::AnyHeld()) {
        time = 0.0f;
        if (tuto_guide)
            tuto_guide->CloseGuide();
    }
    time += Time::DeltaTime();
    if (time > HINT_SECONDS) {
        time = 0.0f;
        if (tuto_guide)
            tuto_guide->ShowGuide();
    }
}

void Tutorial::OnApplicationPause(bool)
{
    // A finger lifted while the game was in the background never reports
    // its release: the block goes home instead of hanging under it.
    if (m_dragging_slot >= 0)
        ResetBlockPosition(m_dragging_slot);
}

void Tutorial::SelectBlock(int slotIndex, Vector3 position)
{
    if (!IsCurrent(slotIndex))
        return;
    GameBlock* view = tutorial_blocks[static_cast<std::size_t>(slotIndex)];
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::BLOCK_PICK);
    view->SelectBlock(trans_blocks);
    view->ChangeShadowParent(trans_blocks);
    view->ChangeWorldToLocalPositionUpPosiY(position);
    view->SetActiveShadow(false);
    view->ChangeShadowBlock(false);
    view->SpreadTiles(true);
    m_dragging_slot = slotIndex;
}

void Tutorial::Dragging(int slotIndex, Vector3 position)
{
    if (!IsCurrent(slotIndex) || m_dragging_slot != slotIndex)
        return;
    tutorial_blocks[static_cast<std::size_t>(slotIndex)]->ChangeWorldToLocalPositionUpPosiY(position);
}

void Tutorial::EndDragging(int slotIndex, Vector3 localposition)
{
    if (!IsCurrent(slotIndex) || m_dragging_slot != slotIndex)
        return;
    m_dragging_slot = -1;
    tutorial_blocks[static_cast<std::size_t>(slotIndex)]->SpreadTiles(false);
    const int a = Mathf::RoundToInt(localposition.x / static_cast<float>(tileSize));
    const int b = Mathf::RoundToInt(localposition.y / static_cast<float>(tileSize));
    const StepData& step = STEPS[static_cast<std::size_t>(tutorial_step)];
    if (a == step.targetX && b == step.targetY)
        StartRoutine(PutBlock(slotIndex, step.targetX, step.targetY));
    else
        ResetBlockPosition(slotIndex);
}

void Tutorial::ResetBlockPosition(int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT)
        return;
    if (GameBlock* view = tutorial_blocks[static_cast<std::size_t>(slotIndex)])
        view->BackToSlotPosition(trans_slot[static_cast<std::size_t>(slotIndex)]);
    if (m_dragging_slot == slotIndex)
        m_dragging_slot = -1;
}

Routine Tutorial::PutBlock(int slotIndex, int x, int y)
{
    // No touch counts until this placement has run to its end.
    m_placing = true;
    GameManager* game = GameManager::Instance();
    GameBlock* view = tutorial_blocks[static_cast<std::size_t>(slotIndex)];
    const std::vector<TableTile> array_tiles = view->GetTableBlockData()->tile;

    game->vexoManager.mapManager.TileAddMap(array_tiles, x, y);
    if (game->mapManager)
        game->mapManager->AddMapTile(view->GetListTiles(), array_tiles, x, y);
    // The board owns the landed tiles now.
    view->GetListTiles().clear();
    game->vexoManager.blockManager.RemoveBlock(slotIndex);

    // The engine's list is reused by the next search; keep a copy for the
    // wait below.
    const RemoveLineList lines = game->vexoManager.GetRemoveLine(array_tiles, x, y);
    const int lineCount = GetRemoveLineCount(lines);
    DataManager::Instance().AddMissionCount(lineCount);
    Haptics::Landed();

    SoundManager* sound = SoundManager::Instance();
    if (lineCount > 0) {
        co_await Seconds { LINE_REMOVE_DELAY };
        if (game->mapManager)
            game->mapManager->RemoveLine(lines);
        if (sound)
            sound->PlayEffectSound(SOUND_EFFECT_TYPE::LINE_REMOVE);
        Haptics::LinesRemoved(lineCount, 1);
    } else if (sound) {
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::BLOCK_PUT);
    }

    CalculateScore(array_tiles, lines, x, y);

    // The game's own slot gets its first real block.
    game->vexoManager.CreateNewBlock(slotIndex);
    if (game->blockManager)
        game->blockManager->SetEnablePutMap(slotIndex, true);

    m_placing = false;
    NextStep();
}

int Tutorial::GetRemoveLineCount(const RemoveLineList& array_removeLines) { return CountRemoveLines(array_removeLines); }

void Tutorial::CalculateScore(const std::vector<TableTile>& array_tiles, const RemoveLineList& array_removelines, int x, int y)
{
    // The lesson scores simply: a point per cell and a fixed bonus for
    // clearing, with none of the real game's ladders.
    const int lineCount = GetRemoveLineCount(array_removelines);
    DataManager& record = DataManager::Instance();
    int score = static_cast<int>(array_tiles.size());
    if (lineCount >= 1) {
        score += LINE_BONUS;
        record.m_score_multiple = 1;
    }
    const auto kind = lineCount == 0 ? SCORE_EFFECT_TYPE::NO_LINE : static_cast<SCORE_EFFECT_TYPE>(lineCount - 2);
    GameManager* game = GameManager::Instance();
    if (game->effectManager)
        game->effectManager->ShowLineScore(kind, score, x, y);
    record.AddScore(score);
    record.UIAddScore(score);
}

void Tutorial::NextStep()
{
    const TUTORIAL_STEP ended = tutorial_step;
    tutorial_step = static_cast<TUTORIAL_STEP>(static_cast<int>(tutorial_step) + 1);
    if (ended == TUTORIAL_STEP::THREE_PUT_BLOCK) {
        ShowStepBlocks();
        DestroyOwnObjects();
        // Stored at once, so a restart from here is a normal game.
        DataManager::Instance().SetGameState(GAME_STATE::PLAY_GAME_FIRST);
        return;
    }
    if (tuto_guide) {
        tuto_guide->m_step = tutorial_step;
        tuto_guide->ShowBlockImage();
        tuto_guide->ShowGuide();
    }
    time = 0.0f;
    ShowStepBlocks();
}

void Tutorial::ShowStepBlocks()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (GameBlock* view = tutorial_blocks[static_cast<std::size_t>(i)])
            view->GetNode()->SetActive(i == CurrentSlot());
}

void Tutorial::DestroyOwnObjects()
{
    // The tutorial's block views were never the pool's; they go, together
    // with their shadows, which may hang under the dragging container.
    for (GameBlock*& view : tutorial_blocks) {
        if (!view)
            continue;
        if (view->m_trans_shadow)
            Node::Destroy(view->m_trans_shadow);
        Node::Destroy(view->GetNode());
        view = nullptr;
    }
    Node::Destroy(root);
    root = nullptr;
    tuto_guide = nullptr;
    trans_blocks = nullptr;
    trans_slot = {};
    Node::Destroy(GetNode());
}
