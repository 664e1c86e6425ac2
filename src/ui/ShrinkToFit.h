#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Text;
class ShrinkToFit;

// Texts that play one role on a screen (the buttons of a popup, the rows of
// the options, the lines of a consent card) are drawn at one size: each
// member fits on its own, then all take the smallest share of their
// designed size that any member needed, so no caption stands out smaller
// than its neighbours in any language.
class TypeGroup {
public:
    void Join(ShrinkToFit* member);
    void Leave(ShrinkToFit* member);
    // Drops a member that is going away without touching the others (they
    // may be going away with it).
    void Forget(ShrinkToFit* member);
    // Sets every member's size from the members' own fits.
    void Settle();
    // The share of its designed size every member is drawn at (1: none shrank).
    float Scale() const { return m_scale; }
    const std::vector<ShrinkToFit*>& Members() const { return m_members; }

private:
    std::vector<ShrinkToFit*> m_members;
    float m_scale = 1.0f;
};

// Keeps a text inside its node's rect in every language: whenever the text
// or the font face changes, the font size starts again from its designed
// size and shrinks just enough for the text to fit (one line: the width;
// wrapped text: the height), never below a floor. Captions written for
// English then still fit their buttons in Russian or Indonesian. A one-line
// text that would shrink below four fifths of its designed size wraps
// instead when its rect has room for two lines, and so does a line still
// too wide at the floor; a text that fits in no way is named in the log,
// once per text. In a TypeGroup the text then takes the group's size.
class ShrinkToFit : public Component {
public:
    // Below this share of its designed size a text wraps, where it can,
    // rather than shrink further.
    static constexpr float kWrapBelow = 0.8f;

    Text* text = nullptr;
    float designedSize = 0.0f;
    float smallestSize = 14.0f;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void OnDestroy() override;
    // A text destroyed without its OnDestroy (never awake) still leaves its
    // group, so no member is left pointing at it.
    ~ShrinkToFit() override;

    // Fits now if anything changed since the last fit.
    void Fit();
    // False when the last fit could not keep the text inside its rect.
    bool Fits() const { return m_fits; }
    // The width the text is drawn at: bold and the outline widen it.
    float DrawnWidth() const;
    // The size the text would take on its own, before its group's.
    float OwnSize() const { return m_ownSize; }
    // Whether the designed text was one line with room for two lines at
    // four fifths of its size: such a text wraps before it shrinks further.
    bool MayWrap() const;

    // Joins a group (leaving any other); the group lives while a member does.
    void SetGroup(std::shared_ptr<TypeGroup> group);
    TypeGroup* Group() const { return m_group.get(); }

private:
    void FitAlone();
    void Report();
    bool WrappedFits(float room) const;
    float WidestWord() const;

    std::shared_ptr<TypeGroup> m_group;
    std::string m_fitted;
    std::uint32_t m_fontGeneration = 0;
    float m_ownSize = 0.0f;
    bool m_done = false;
    bool m_fits = true;
    bool m_wrapKnown = false;
    bool m_designedWrap = false;
};
