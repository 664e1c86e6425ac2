#pragma once

#include <string>
#include <vector>

struct Sprite;

// A keyed animation: tracks change properties of the animator's node or of
// named children over time; event keys call named operations.
struct AnimationClip {
    enum class Property { PositionX, PositionY, ScaleX, ScaleY, Scale, Alpha, Active, Sprite };
    enum class Curve { Linear, Step, EaseOut, EaseInOut };

    struct Key {
        float time = 0.0f;
        float value = 0.0f;                   // Active: > 0.5 is on
        const ::Sprite* sprite = nullptr;     // Sprite tracks
    };
    struct Track {
        std::string path; // child path from the animator's node; "" is the node itself
        Property property = Property::Alpha;
        Curve curve = Curve::Linear;
        std::vector<Key> keys; // by ascending time
    };
    struct EventKey {
        float time = 0.0f;
        std::string name;
    };

    std::string name;
    float duration = 1.0f;
    bool loop = false;
    // Seconds between poses (0: every frame). A slow idle loop sampled on a
    // coarser clock looks the same to a player, and the frames between its
    // poses are unchanged, so the engine does not draw them again.
    float sampleStep = 0.0f;
    std::vector<Track> tracks;
    std::vector<EventKey> events; // by ascending time

    // Builders for scene code.
    Track& AddTrack(std::string path, Property property, Curve curve = Curve::Linear)
    {
        tracks.push_back({ std::move(path), property, curve, {} });
        return tracks.back();
    }
    void AddEvent(float time, std::string eventName) { events.push_back({ time, std::move(eventName) }); }
};
