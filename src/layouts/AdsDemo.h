#pragma once

class Engine;

// Registers the scene "AdsDemo": buttons that show a test interstitial and a
// test rewarded ad from the local ad network, and the local leaderboard and
// achievements screens, with the state of every ad unit, the rewards earned
// and the music's mute on screen, for looking at the outside services in a
// real window. It starts analytics, game services and advertising itself,
// in the order the game's start-up does.
void RegisterAdsDemo(Engine& engine);
