#pragma once

// The two music tracks of the music channel.
enum class SOUND_BGM_TYPE : int {
    BGM = 0,    // the game music, looping
    RESULT = 1, // the result tune, played once
};

// The button sounds, which share one source.
enum class SOUND_UI_TYPE : int {
    NONE = 0,
    OK = 1,
    CANCEL = 2,
};

// The game's sound effects; each has a source of its own.
enum class SOUND_EFFECT_TYPE : int {
    BLOCK_PUT = 0,
    LINE_REMOVE = 1,
    COMBO_FIRST = 2,
    COMBO_MANY = 3,
    SPECIAL_SCORE = 4,
    GET_GOLD = 5,
    MISSION_COMPLETE = 6,
    RELAY = 7, // nothing asks for it and nothing plays for it
    BEST = 8,
    DAILY = 9,
    SCORE_UP = 10,
    GAME_OVER = 11,
    HAMMER = 12,
    BLOCK_PICK = 13, // a waiting block lifted: a soft touch, quieter than a placement
};
