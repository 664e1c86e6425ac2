#include "ui/ShrinkToFit.h"

#include "platform/base/LineBreaks.h"
#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "ui/UiKit.h"

#include <algorithm>

namespace {

constexpr float kRoom = 0.96f;
constexpr int kWidthSteps = 4;
constexpr int kWrapSteps = 12;
constexpr float kLineHeight = 1.25f;

} // namespace

void TypeGroup::Join(ShrinkToFit* member)
{
    if (std::find(m_members.begin(), m_members.end(), member) == m_members.end())
        m_members.push_back(member);
    Settle();
}

void TypeGroup::Leave(ShrinkToFit* member)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), member), m_members.end());
    Settle();
}

void TypeGroup::Forget(ShrinkToFit* member)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), member), m_members.end());
}

void TypeGroup::Settle()
{
    // Members not yet given a text, or fitted, do not pull the others down.
    m_scale = 1.0f;
    for (const ShrinkToFit* member : m_members)
        if (member->text && !member->text->text.empty() && member->designedSize > 0.0f && member->OwnSize() > 0.0f)
            m_scale = std::min(m_scale, member->OwnSize() / member->designedSize);
    for (ShrinkToFit* member : m_members)
        if (member->text && member->designedSize > 0.0f && member->OwnSize() > 0.0f)
            member->text->fontSize = std::min(member->OwnSize(), member->designedSize * m_scale);
}

float ShrinkToFit::DrawnWidth() const { return UiKit::DrawnWidth(*text); }

void ShrinkToFit::OnDestroy()
{
    if (m_group)
        m_group->Leave(this);
    m_group.reset();
}

ShrinkToFit::~ShrinkToFit()
{
    if (m_group)
        m_group->Forget(this);
}

void ShrinkToFit::SetGroup(std::shared_ptr<TypeGroup> group)
{
    if (m_group)
        m_group->Leave(this);
    m_group = std::move(group);
    if (m_group)
        m_group->Join(this);
}

bool ShrinkToFit::MayWrap() const
{
    const Vector2 box = text->GetNode()->size * kRoom;
    return !m_designedWrap && box.y >= 2.0f * kLineHeight * kWrapBelow * designedSize;
}

void ShrinkToFit::Report()
{
    m_fits = false;
    Log::Error("Text does not fit its rect at the smallest size: \"" + text->text + "\" in " + text->GetNode()->Path());
}

// The widest piece a line cannot break inside, drawn on one line: a
// wrapped text must not have a word cut because it is wider than the rect.
// Shipped paragraphs break where the build found they may; other texts at
// spaces and after each ideograph, as the text layout does.
float ShrinkToFit::WidestWord() const
{
    const std::string whole = text->text;
    const bool wrap = text->wrap;
    text->wrap = false;
    float widest = 0.0f;
    const auto measure = [&](std::string_view piece) {
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (piece.empty())
            return;
        text->text = std::string(piece);
        widest = std::max(widest, DrawnWidth());
    };
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t end = whole.find('\n', start);
        if (end == std::string::npos)
            end = whole.size();
        const std::string_view paragraph = std::string_view(whole).substr(start, end - start);
        if (const std::vector<std::uint32_t>* breaks = LineBreaks::Find(paragraph)) {
            std::size_t from = 0;
            for (std::uint32_t at : *breaks) {
                measure(paragraph.substr(from, at - from));
                from = at;
            }
            measure(paragraph.substr(from));
        } else {
            std::size_t from = 0;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                const std::size_t begin = at;
                const std::uint32_t cp = TextLayout::NextCodePoint(paragraph, at);
                if (cp == ' ' || TextLayout::IsWide(cp)) {
                    measure(paragraph.substr(from, (cp == ' ' ? begin : at) - from));
                    from = at;
                }
            }
            measure(paragraph.substr(from));
        }
        start = end + 1;
    }
    text->text = whole;
    text->wrap = wrap;
    return widest;
}

bool ShrinkToFit::WrappedFits(float room) const
{
    const Vector2 box = text->GetNode()->size * kRoom;
    return text->PreferredHeight() <= box.y && WidestWord() <= room;
}

void ShrinkToFit::Fit()
{
    if (!text || designedSize <= 0.0f)
        return;
    if (m_done && text->text == m_fitted && Text::FontGeneration() == m_fontGeneration)
        return;
    m_done = true;
    m_fitted = text->text;
    m_fontGeneration = Text::FontGeneration();
    if (!m_wrapKnown) {
        m_designedWrap = text->wrap;
        m_wrapKnown = true;
    }
    FitAlone();
    m_ownSize = text->fontSize;
    if (m_group)
        m_group->Settle();
}

void ShrinkToFit::FitAlone()
{
    const Vector2 box = text->GetNode()->size * kRoom;
    text->wrap = m_designedWrap;
    text->fontSize = designedSize;
    m_fits = true;
    const auto shrinkWrapped = [&] {
        // Wrapping moves words between lines, so the height does not shrink
        // in proportion; step down until it fits.
        for (int step = 0; step < kWrapSteps && text->fontSize > smallestSize && !WrappedFits(box.x); ++step)
            text->fontSize = std::max(smallestSize, text->fontSize * 0.92f);
        return WrappedFits(box.x);
    };
    if (text->wrap) {
        if (!shrinkWrapped())
            Report();
        return;
    }
    // Real faces do not scale in exact proportion (hinting, kerning), so a
    // few steps make sure the line ends inside.
    for (int step = 0; step < kWidthSteps && text->fontSize > smallestSize; ++step) {
        const float width = DrawnWidth();
        if (width <= box.x || width <= 0.0f)
            break;
        text->fontSize = std::max(smallestSize, text->fontSize * box.x / width * (step == 0 ? 1.0f : 0.98f));
    }
    const bool lineFits = DrawnWidth() <= box.x;
    if (lineFits && text->fontSize >= kWrapBelow * designedSize)
        return;
    const float lineSize = text->fontSize;
    if (box.y < 2.0f * kLineHeight * smallestSize || (lineFits && !MayWrap())) {
        if (!lineFits)
            Report();
        return;
    }
    // Two lines at a readable size rather than one line too small to read.
    text->wrap = true;
    text->fontSize = designedSize;
    if (shrinkWrapped()) {
        if (!lineFits || text->fontSize > lineSize)
            return;
    } else if (!lineFits) {
        Report();
        return;
    }
    text->wrap = false;
    text->fontSize = lineSize;
}
