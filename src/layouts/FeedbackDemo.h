#pragma once

class Engine;

// Registers the scene "FeedbackDemo": the board with its feedback playing
// through a fixed timeline (a roll-up of the top bar's numbers, a row
// floating away, line scores of several kinds, the combo counter, gold,
// score and multiplier tokens in flight, the board-clear score and the
// hammer), for looking at the effects in a real window. The tables and the
// art must be loadable through the resource roots.
void RegisterFeedbackDemo(Engine& engine);
