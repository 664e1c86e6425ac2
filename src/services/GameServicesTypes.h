#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values the game-services client trades in, by the roles the game uses.

// Built with the client's defaults: the game asks for no optional feature.
struct GameServicesConfiguration {
};

enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError, TimeoutError, AuthenticationError, BadInputError };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseOriginal, UseUnmerged };

// What the client says about one cloud snapshot; the game holds it as the
// handle of the snapshot it opened.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    double totalTimePlayedSeconds = 0.0;
    std::int64_t lastModifiedUnix = 0;
    bool isOpen = false;
};

// The changes a commit makes to a snapshot's metadata; unset parts stay.
struct SavedGameMetadataUpdate {
    bool isDescriptionUpdated = false;
    std::string updatedDescription;
    bool isPlayedTimeUpdated = false;
    double updatedPlayedTimeSeconds = 0.0;
};

using SavedGameBytes = std::vector<std::uint8_t>;
