/*
 * Plays the hammer strike by switching its node off and on, then lets events in the animation do
 * the rest: sound, the stored callback, and hiding the node again.
 */
#include "feedback/EffectHammer.h"

#include "feedback/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"

void EffectHammer::OnEnable()
{
    // OnEnable runs on each activation, but the handlers need registering once; without an
    // Animator the flag stays false and the next activation tries again.
    if (m_bound)
        return;
    if (Animator* animator = GetNode()->GetComponent<Animator>()) {
        animator->SetEventHandler("PlayEffectSound", [this] { PlayEffectSound(); });
        animator->SetEventHandler("RemoveBlocks", [this] { RemoveBlocks(); });
        animator->SetEventHandler("EndAnimation", [this] { EndAnimation(); });
        m_bound = true;
    }
}

void EffectHammer::ShowHammer(std::function<void()> onRestBlocks)
{
    // Stored before the node is activated, so the animation's RemoveBlocks event finds the new
    // callback.
    m_onRestBlocks = std::move(onRestBlocks);
    Node* node = GetNode();
    node->SetActive(false);
    node->SetActive(true);
}

void EffectHammer::PlayEffectSound()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::HAMMER);
}

void EffectHammer::RemoveBlocks()
{
    if (m_onRestBlocks)
        m_onRestBlocks();
}

void EffectHammer::EndAnimation() { GetNode()->SetActive(false); }
