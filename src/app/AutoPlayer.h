#pragma once

#include "app/ScriptPlayer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class Component;
class Engine;
class GameBlock;
class Node;

// Plays the game by itself through the same pointer path a person uses: it
// looks at what the last frame left on screen, decides, and sends presses,
// drags and releases to a ScriptTarget (real SDL events in the window,
// queued events headless). It answers the consent screens, the title, the
// daily bonus, the continue offer (for gold when the player can pay, else
// declined), the storage notice (OK) and the result, closes the local full-screen ads once they can
// be closed, plays the guided first game onto its targets and then lets the
// bot choose every placement. It never opens or answers the quit question.
//
// Each placement is checked: the board the engine holds after the drop must
// be the board the bot's move makes. What it does goes to the log with the
// prefix "Autoplay:", one line per event, so a run can be followed (and
// checked) from game.log.
class AutoPlayer {
public:
    struct Options {
        // Seconds of game time from the start of one action to the start of
        // the next: a move about every 0.6 s, as a person watching can follow.
        float pace = 0.6f;
        // A screen that has just appeared is left this long before it is
        // answered, so its opening animation settles and a person sees it
        // (screens worth reading, the offer and the result, a few times
        // longer).
        float settle = 0.5f;
        // Frames a drag takes from the block to the drop point.
        int dragFrames = 16;
        // Log every action (the executable) or only the checks that fail.
        bool logActions = true;
    };

    // One drop the player made and what came of it.
    struct Placement {
        bool tutorial = false;
        int slot = -1;
        int x = 0;
        int y = 0;
        int blockIndex = 0;
        std::uint64_t expected = 0; // the engine's board the move should give
        std::uint64_t actual = 0;   // the engine's board after the drop
        bool landed = false;
    };

    struct Figures {
        int taps = 0;
        int placements = 0;       // drops that the game took, tutorial included
        int tutorialSteps = 0;
        int missed = 0;           // drops refused, or landed elsewhere
        int gamesFinished = 0;    // results answered with "play again"
        int continuesForGold = 0;
        int offersDeclined = 0;
        int adsClosed = 0;
        long long bestScore = 0;
    };

    AutoPlayer();
    explicit AutoPlayer(Options options);

    // Call before every frame, after the previous frame has run.
    void Advance(Engine& engine, ScriptTarget& target);

    const Figures& GetFigures() const { return m_figures; }
    // Told of every drop once its outcome is known.
    std::function<void(const Placement&)> onPlacement;
    // Told whenever a result is answered, with that game's score.
    std::function<void(long long score)> onGameFinished;

private:
    struct Step {
        InputEvent::Type type;
        Vector2 world;
    };
    struct Intent {
        std::string what;  // names the situation: a new one waits to settle
        float settle = 0.0f;
        std::deque<Step> steps;
        std::optional<Placement> placement;
        std::function<void()> onDone; // bookkeeping once the input is sent

        // A situation seen, with nothing to send yet.
        static Intent Waiting(std::string what, float settle = 0.0f)
        {
            Intent intent;
            intent.what = std::move(what);
            intent.settle = settle;
            return intent;
        }
    };

    std::optional<Intent> Decide(Engine& engine);
    std::optional<Intent> AnswerTerms(Engine& engine);
    std::optional<Intent> AnswerMainScene(Engine& engine);
    std::optional<Intent> PlayTutorial(Engine& engine);
    std::optional<Intent> PlayMove(Engine& engine);
    std::optional<Intent> Tap(Engine& engine, const Component* widget, std::string what, float settle);
    std::optional<Intent> Drag(Engine& engine, GameBlock* view, Node* dragFrame, int x, int y);

    void CheckPlacement(Engine& engine);
    void WatchTurns(Engine& engine);
    void Say(const std::string& line) const;

    Options m_options;
    Figures m_figures;
    std::deque<Step> m_steps;
    std::function<void()> m_afterSteps;
    std::optional<Placement> m_inFlight; // sent, outcome not yet read
    Placement m_lastPlacement;
    int m_putCountBefore = 0;
    bool m_awaitTurnEnd = false;
    double m_nextActionAt = 0.0;
    std::string m_situation;
    double m_situationSince = 0.0;
    bool m_sawPlay = false;
    bool m_inTutorial = false;
};
