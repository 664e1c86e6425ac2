/*
 * Turns what is on screen into pointer input, one small plan at a time, and checks each drop
 * afterwards. Advance drives it all: it sends the queued events one a frame, then reads the
 * outcome of a finished drop, waits for that turn to end, and only then asks Decide for the next
 * Intent. Decide looks at what covers the screen first and at play last, and hands back a named
 * situation with the events that answer it. Nothing here changes the game directly; the record,
 * the board and the tutorial are only read. Advance has to run between frames, because the checks
 * compare what one whole frame made of the last release.
 */
#include "app/AutoPlayer.h"

#include "app/AutoPlayerSight.h"
#include "board/GameBlock.h"
#include "board/GameBlockManager.h"
#include "board/GameTile.h"
#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "tables/TableManager.h"
#include "tutorial/Tutorial.h"

#include <algorithm>
#include <sstream>

namespace {

// The LOAD_GAME states are not play: a stored game is then still waiting to be resumed from the
// title.
bool IsPlayState(GAME_STATE state) { return state == GAME_STATE::PLAY_GAME_FIRST || state == GAME_STATE::PLAY_GAME_SECOND; }

// Writes a board as one number without leading zeros, so 255 gives "0xff" and an empty board
// "0x0". Two log lines show the same board exactly when these texts are equal.
std::string Hex(std::uint64_t bits)
{
    std::ostringstream out;
    out << "0x" << std::hex << bits;
    return out.str();
}

} // namespace

AutoPlayer::AutoPlayer()
    : AutoPlayer(Options {})
{
}

AutoPlayer::AutoPlayer(Options options)
    : m_options(options)
{
    // Drag sends one move for each of these frames. With 0 its loop would not run, and the release
    // would come at the drop point with no move leading there.
    m_options.dragFrames = std::max(m_options.dragFrames, 1);
}

// Carries the running account only. A failed check in CheckPlacement goes to Log::Error itself, so
// it is logged even when logActions is off.
void AutoPlayer::Say(const std::string& line) const
{
    if (m_options.logActions)
        Log::Info("Autoplay: " + line);
}

void AutoPlayer::Advance(Engine& engine, ScriptTarget& target)
{
    const double now = engine.GetClock().gameTime;

    // Input under way goes on one event a frame, whatever the screen does
    // meanwhile: a person's finger does not jump either.
    if (!m_steps.empty()) {
        // Copied, not referenced, because pop_front destroys the element before it is used.
        const Step step = m_steps.front();
        m_steps.pop_front();
        target.Pointer(step.type, step.world);
        if (m_steps.empty() && m_afterSteps)
            std::exchange(m_afterSteps, nullptr)();
        return;
    }
    // Reached only on the call after the release was sent, so one frame has had the chance to take
    // the drop.
    if (m_inFlight)
        CheckPlacement(engine);
    // Comes after CheckPlacement, which sets m_awaitTurnEnd and m_lastPlacement; a turn that is
    // already over can then be closed in this same call.
    WatchTurns(engine);
    if (m_awaitTurnEnd || now < m_nextActionAt)
        return;

    // The plan is made afresh on every free frame, and only the one that passes the settle test is
    // sent, so its coordinates are those of the current screen.
    std::optional<Intent> intent = Decide(engine);
    const std::string what = intent ? intent->what : std::string("waiting");
    // The name is the identity of a situation: a new name starts the settling time again, an
    // unchanged one lets it run on.
    if (what != m_situation) {
        m_situation = what;
        m_situationSince = now;
    }
    // The small tolerance keeps rounding from costing a frame, as when thirty steps of 1/60 s add
    // up to a hair under 0.5. An intent with settle 0 passes on the first frame it is seen.
    if (!intent || intent->steps.empty() || now - m_situationSince + 1e-9 < intent->settle)
        return;
    m_steps = std::move(intent->steps);
    m_afterSteps = std::move(intent->onDone);
    // Counted from the start of the action, not its end. A default drag is 18 events (press, 16
    // moves, release), about 0.3 s at 60 frames a second, which leaves about 0.3 s of the 0.6 s
    // pace.
    m_nextActionAt = now + m_options.pace;
    if (intent->placement) {
        m_inFlight = intent->placement;
        // Taken before the press goes out, so that CheckPlacement can tell a turn taken (one more)
        // from a drop refused (the same count).
        m_putCountBefore = DataManager::Instance().m_put_count;
    }
    // The situation is answered; the same one seen again later (the next
    // game's title, say) settles again.
    m_situation.clear();
    // The first event goes out with this frame.
    Advance(engine, target);
}

// The order follows what lies on top, so nothing is pressed through a cover. An empty answer
// becomes the situation "waiting" in Advance, so a screen that was covered settles again from the
// beginning.
std::optional<AutoPlayer::Intent> AutoPlayer::Decide(Engine& engine)
{
    // A full-screen advertisement covers everything; it is closed as soon
    // as its close button shows.
    if (const Component* close = AutoPlayerSight::AdCloseButton(engine))
        return Tap(engine, close, "the advertisement's close button", m_options.settle);
    if (AutoPlayerSight::AdShowing(engine))
        return std::nullopt;
    // The storage notice stands over every screen; it is read and closed.
    if (const Component* ok = AutoPlayerSight::StorageNoticeOk(engine))
        return Tap(engine, ok, "the storage notice's OK", m_options.settle);

    const std::string& scene = engine.ActiveSceneName();
    if (scene == "TermsKR" || scene == "TermsEU")
        return AnswerTerms(engine);
    if (scene == "Main")
        return AnswerMainScene(engine);
    return std::nullopt;
}

std::optional<AutoPlayer::Intent> AutoPlayer::AnswerTerms(Engine& engine)
{
    // One widget is answered per call. Each has its own name, so each toggle gets a settling time
    // of its own before the next is pressed.
    const AutoPlayerSight::Widget widget = AutoPlayerSight::TermsAnswer(engine);
    if (!widget.component)
        return std::nullopt;
    return Tap(engine, widget.component, widget.name, m_options.settle);
}

std::optional<AutoPlayer::Intent> AutoPlayer::AnswerMainScene(Engine& engine)
{
    const AutoPlayerSight::PopupAnswer answer = AutoPlayerSight::MainPopupAnswer(engine, DataManager::Instance().m_gold);
    if (answer.blocking) {
        // Something is in the way but cannot be answered yet, such as a fade or a popup still
        // opening; returning here also keeps the tutorial and the bot from playing underneath.
        if (!answer.widget.component)
            return std::nullopt;
        // Linger stretches the settling time: with the default 0.5 s, the result's factor of 5
        // gives 2.5 s and the continue offer's 3 gives 1.5 s.
        std::optional<Intent> intent
            = Tap(engine, answer.widget.component, answer.widget.name, m_options.settle * answer.linger);
        if (!intent)
            return intent;
        const AutoPlayerSight::PopupChoice choice = answer.choice;
        // Takes the place of the callback set by Tap, so these answers are counted and logged by
        // their meaning. It runs as soon as the release is sent, before the next frame handles it:
        // the score is still that of the finished game, and the gold is the amount before the
        // price is paid.
        intent->onDone = [this, choice] {
            DataManager& record = DataManager::Instance();
            switch (choice) {
            case AutoPlayerSight::PopupChoice::PlayAgain:
                ++m_figures.gamesFinished;
                m_figures.bestScore = std::max(m_figures.bestScore, record.m_score);
                Say("game over with score " + std::to_string(record.m_score) + " after " + std::to_string(record.m_put_count)
                    + " turns; new game");
                if (onGameFinished)
                    onGameFinished(record.m_score);
                break;
            case AutoPlayerSight::PopupChoice::ContinueForGold:
                ++m_figures.continuesForGold;
                Say("continue for gold (" + std::to_string(record.m_gold) + " gold)");
                break;
            case AutoPlayerSight::PopupChoice::Decline:
                ++m_figures.offersDeclined;
                Say("continue declined (" + std::to_string(record.m_gold) + " gold)");
                break;
            case AutoPlayerSight::PopupChoice::Play:
                // The title starts a new game unless a game is there to resume.
                if (record.m_game_state != GAME_STATE::PLAY_GAME_FIRST && record.m_game_state != GAME_STATE::PLAY_GAME_SECOND
                    && record.m_game_state != GAME_STATE::LOAD_GAME_FIRST
                    && record.m_game_state != GAME_STATE::LOAD_GAME_SECOND)
                    Say("title: new game");
                else
                    Say("title: resume");
                break;
            case AutoPlayerSight::PopupChoice::Other:
                break;
            }
        };
        return intent;
    }
    // A waiting intent counts as an answer too, so the bot stays out while the guided game is
    // busy.
    if (std::optional<Intent> lesson = PlayTutorial(engine))
        return lesson;
    return PlayMove(engine);
}

std::optional<AutoPlayer::Intent> AutoPlayer::PlayTutorial(Engine& engine)
{
    Tutorial* tutorial = engine.FindObjectOfType<Tutorial>();
    if (!tutorial || tutorial->IsFinished() || !tutorial->trans_blocks)
        return std::nullopt;
    const int slot = tutorial->CurrentSlot();
    // Ruled out before the casts below, where a negative slot would turn into a huge index.
    if (slot < 0)
        return std::nullopt;
    GameBlock* view = tutorial->tutorial_blocks[static_cast<std::size_t>(slot)];
    // A view whose tiles have gone to the board is being placed.
    if (!view || view->GetListTiles().empty() || view->IsReturning())
        return Intent::Waiting("the guided game is busy");
    const auto& step = Tutorial::STEPS[static_cast<std::size_t>(tutorial->tutorial_step)];
    std::optional<Intent> intent = Drag(engine, view, tutorial->trans_blocks, step.targetX, step.targetY);
    if (intent) {
        intent->what = "guided step " + std::to_string(static_cast<int>(tutorial->tutorial_step));
        intent->settle = m_options.settle;
        intent->placement->tutorial = true;
    }
    return intent;
}

// Asks the bot for a move only when the engine and the views are at rest: play under way, no turn
// pending and no block in the hand. A move chosen earlier could be aimed at a board or a slot that
// is about to change.
std::optional<AutoPlayer::Intent> AutoPlayer::PlayMove(Engine& engine)
{
    GameManager* game = engine.FindObjectOfType<GameManager>();
    DataManager& record = DataManager::Instance();
    // The stored state says play from the first frame of the scene on, but
    // play has begun only once the controller watches for idle play (after
    // the title has started or resumed the game).
    if (!game || !game->blockManager || !IsPlayState(record.m_game_state) || !game->m_check_any_action
        || game->PendingTurns() > 0 || game->blockManager->DraggedSlot() >= 0)
        return std::nullopt;
    if (!m_sawPlay) {
        // The first look at play in this run: what a resumed game brought back.
        m_sawPlay = true;
        Say("playing from turn " + std::to_string(record.m_put_count) + ", score " + std::to_string(record.m_score) + ", board "
            + Hex(game->vexoManager.mapManager.Occupancy()));
    }
    const std::optional<Bot::Move> move = Bot().ChooseMove(game->vexoManager);
    if (!move)
        return std::nullopt;
    GameBlock* view = game->blockManager->GetBlock(move->slot);
    const TableBlock* block = game->vexoManager.blockManager.array_createBlocks[static_cast<std::size_t>(move->slot)];
    // The view must show the engine's block, at rest in its slot.
    if (!view || view->GetTableBlockData() != block || !view->isEnablePut() || view->IsReturning())
        return Intent::Waiting("the slots are busy");
    std::optional<Intent> intent = Drag(engine, view, game->blockManager->trans_blocks, move->x, move->y);
    // The settle time stays 0, so a move goes out at once and only the pace spaces the turns. With
    // 4 turns taken this is "turn 5", the number WatchTurns logs when the count has reached 5.
    if (intent)
        intent->what = "turn " + std::to_string(record.m_put_count + 1);
    return intent;
}

std::optional<AutoPlayer::Intent> AutoPlayer::Tap(Engine& engine, const Component* widget, std::string what, float settle)
{
    const std::optional<Vector2> at = AutoPlayerSight::PressPoint(engine, widget);
    // Built before the point is tested, so a covered widget keeps its name and its settling time
    // runs on; once uncovered it may be pressed without a further wait.
    Intent intent = Intent::Waiting(std::move(what), settle);
    // Something lies over it (a fade, an opening popup): wait and look again.
    if (!at)
        return intent;
    intent.steps = { { InputEvent::Type::PointerDown, *at }, { InputEvent::Type::PointerUp, *at } };
    const std::string name = intent.what;
    intent.onDone = [this, name] {
        ++m_figures.taps;
        // Compared by text, so this must stay the same as the name Decide passes for the close
        // button, or the closed ads go uncounted.
        if (name == "the advertisement's close button")
            ++m_figures.adsClosed;
        Say("tap " + name);
    };
    return intent;
}

std::optional<AutoPlayer::Intent> AutoPlayer::Drag(Engine& engine, GameBlock* view, Node* dragFrame, int x, int y)
{
    GameManager* game = engine.FindObjectOfType<GameManager>();
    const TableBlock* block = view->GetTableBlockData();
    if (!game || !block || !dragFrame)
        return std::nullopt;
    // A point on one of the block's own tiles where the raycast really ends at this view; gaps in
    // the shape and covered tiles are passed over.
    const std::optional<Vector2> from = AutoPlayerSight::BlockPressPoint(engine, view);
    if (!from)
        return Intent::Waiting("a block out of reach");
    const Vector2 to = AutoPlayerSight::FingerForCell(dragFrame, x, y, TableManager::Instance().tile_size);

    Placement placement;
    placement.slot = view->m_slotIndex;
    placement.x = x;
    placement.y = y;
    placement.blockIndex = block->index;
    // Worked out from the board before the drop, with the full rows and columns already removed,
    // since that is the board the check will find.
    placement.expected = AutoPlayerSight::BoardAfter(game->vexoManager.mapManager, block->tile, x, y);

    Intent intent = Intent::Waiting("drag");
    intent.steps.push_back({ InputEvent::Type::PointerDown, *from });
    const int frames = m_options.dragFrames;
    for (int i = 1; i <= frames; ++i) {
        // Eased, as a hand slows down at the end of a move; the last step
        // is exactly on the drop point.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Slow at both ends: with 16 frames, frame 4 is at about 0.16 of the way, frame 8 at half
        // and frame 12 at about 0.84.
        const float eased = t * t * (3.0f - 2.0f * t);
        intent.steps.push_back({ InputEvent::Type::PointerMove, i == frames ? to : *from + (to - *from) * eased });
    }
    intent.steps.push_back({ InputEvent::Type::PointerUp, to });
    intent.placement = placement;
    return intent;
}

void AutoPlayer::CheckPlacement(Engine& engine)
{
    // Emptied as it is read, so each drop is judged once. The caller has made sure that it holds a
    // value.
    Placement placement = *std::exchange(m_inFlight, std::nullopt);
    GameManager* game = engine.FindObjectOfType<GameManager>();
    if (!game)
        return;
    const DataManager& record = DataManager::Instance();
    placement.actual = game->vexoManager.mapManager.Occupancy();
    // A guided drop is not held to the turn count, so the board comparison alone decides whether
    // it landed.
    const bool turnTaken = placement.tutorial || record.m_put_count == m_putCountBefore + 1;
    placement.landed = turnTaken && placement.actual == placement.expected;
    if (placement.landed) {
        ++m_figures.placements;
        m_awaitTurnEnd = true;
        if (placement.tutorial)
            ++m_figures.tutorialSteps;
    } else {
        // No turn is awaited after a miss, so the next decision comes as soon as the pace allows.
        ++m_figures.missed;
        Log::Error("Autoplay: the drop of block " + std::to_string(placement.blockIndex) + " from slot "
            + std::to_string(placement.slot) + " at (" + std::to_string(placement.x) + ", " + std::to_string(placement.y)
            + ") " + (turnTaken ? "left the board " + Hex(placement.actual) + " instead of " + Hex(placement.expected)
                                : std::string("was refused")));
    }
    m_lastPlacement = placement;
    if (onPlacement)
        onPlacement(placement);
}

// Holds back the next action until the turn of the last landed drop is over, and logs it then. It
// also notes the moment the guided game begins, which is why it runs even when no turn is awaited.
void AutoPlayer::WatchTurns(Engine& engine)
{
    const DataManager& record = DataManager::Instance();
    // The guided game starts from a fresh record, whatever was stored.
    const Tutorial* tutorial = engine.FindObjectOfType<Tutorial>();
    const bool inTutorial = tutorial && !tutorial->IsFinished();
    if (inTutorial && !m_inTutorial)
        Say("guided first game");
    m_inTutorial = inTutorial;
    if (!m_awaitTurnEnd)
        return;
    GameManager* game = engine.FindObjectOfType<GameManager>();
    if (!game) {
        // With the game gone no turn can end any more; keeping the flag would stop Advance for
        // good.
        m_awaitTurnEnd = false;
        return;
    }
    if (m_lastPlacement.tutorial) {
        // Once the tutorial is finished or gone there is no view to look at, and the step counts
        // as ended.
        const GameBlock* view = tutorial && !tutorial->IsFinished()
            ? tutorial->tutorial_blocks[static_cast<std::size_t>(m_lastPlacement.slot)]
            : nullptr;
        // The step's routine has ended once the tutorial moved on.
        if (view && view->GetNode()->ActiveSelf() && tutorial->CurrentSlot() == m_lastPlacement.slot)
            return;
        m_awaitTurnEnd = false;
        Say("guided drop of block " + std::to_string(m_lastPlacement.blockIndex) + " at (" + std::to_string(m_lastPlacement.x)
            + ", " + std::to_string(m_lastPlacement.y) + ") done, score " + std::to_string(record.m_score));
        return;
    }
    if (game->PendingTurns() > 0)
        return;
    m_awaitTurnEnd = false;
    // Logged once the turn has been saved, so a line here is a turn that
    // a killed process must bring back.
    Say("turn " + std::to_string(record.m_put_count) + " done: block " + std::to_string(m_lastPlacement.blockIndex)
        + " from slot " + std::to_string(m_lastPlacement.slot) + " at (" + std::to_string(m_lastPlacement.x) + ", "
        + std::to_string(m_lastPlacement.y) + "), score " + std::to_string(record.m_score) + ", board "
        + Hex(game->vexoManager.mapManager.Occupancy()));
}
