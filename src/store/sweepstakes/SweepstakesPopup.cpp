/*
 * Shows and hides a message by changing a canvas group's alpha and raycast blocking, so the object
 * itself stays active and the static call can still reach it through the shared handle.
 */
#include "store/sweepstakes/SweepstakesPopup.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"

engine::Handle<SweepstakesPopup> SweepstakesPopup::instance;

void SweepstakesPopup::Awake()
{
    group = gameObject()->GetComponent<engine::CanvasGroup>();
    // Needs the group taken above, since Hide works through it.
    Hide();
    instance = this;
}

void SweepstakesPopup::OnEnable()
{
    if (engine::Button* accept = AcceptBtn.Get()) {
        engine::Handle<SweepstakesPopup> self(this);
        accept->onClick.Add([self] {
            if (SweepstakesPopup* popup = self.Get()) {
                SoundManager::PlaySound("ui_button-tap");
                popup->Hide();
            }
        });
    }
}

void SweepstakesPopup::OnDisable()
{
    if (engine::Button* accept = AcceptBtn.Get()) {
        accept->onClick.Clear();
    }
}

void SweepstakesPopup::OnDestroy()
{
    // Clears only its own entry: a later popup that has since taken the handle in Awake stays
    // reachable.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void SweepstakesPopup::ShowPopup(const std::string& text)
{
    if (SweepstakesPopup* popup = instance.Get()) {
        popup->Show(text);
    } else {
        // With no popup alive the text goes to the log, so the message isn't lost.
        engine::Log::Warning("Sweepstakes popup missing: " + text);
    }
}

void SweepstakesPopup::Show(const std::string& text)
{
    if (engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(1.0f);
        g->blocksRaycasts = true;
    }
    if (engine::Text* label = PopupText.Get()) {
        label->SetText(text);
    }
}

void SweepstakesPopup::Hide()
{
    if (engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(0.0f);
        g->blocksRaycasts = false;
    }
}
