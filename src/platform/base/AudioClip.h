#pragma once

#include <string>

// A sound asset. The backend decodes the file the first time it plays it
// and keeps its sample data in `backendData`; a streamed clip (music, some
// minutes long) is instead decoded bit by bit while it plays, and
// `backendData` holds the open stream.
struct AudioClip {
    std::string path; // resource path, e.g. "Sounds/ui_button"
    std::string file; // file on disk
    mutable void* backendData = nullptr;
    bool streamed = false;
};
