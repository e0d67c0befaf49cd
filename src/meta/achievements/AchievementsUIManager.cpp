/*
 * Fills and drives the achievements screen: the achievement list, the player's own top-list entry,
 * the personal best, the headers and the buttons. OnEnable attaches the listeners and clicks that
 * OnDisable takes off again; Start settles units and texts first, because the drawing after it
 * reads them. A click finds its action by the name of the tapped object, and the hill buttons lead
 * to UpdateWorld, which stores the hill in `currentWorld` and redraws what depends on it from the
 * save. Score lines are measured on the live text objects, so the name and font must be set before
 * the dots are counted.
 */
#include "meta/achievements/AchievementsUIManager.h"

#include <utility>

#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/achievements/AchievementFunctions.h"
#include "meta/achievements/AchievementManager.h"
#include "platform/GameService.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/SoundManager.h"
#include "presentation/TextBoxLocalizer.h"
#include "presentation/WorldHeaderText.h"

// Static, so it outlives the screen object: the first visit runs the platform sync in Start, and
// later visits find the flag set and skip it.
bool AchievementsUIManager::achievementsResynced = false;

namespace {

// The object under `root` at a '/' path, or null.
engine::GameObject* Child(engine::GameObject* root, const std::string& path)
{
    engine::Transform* node = root ? root->transform()->Find(path) : nullptr;
    return node ? node->gameObject() : nullptr;
}

// The text of the object under `root` at a '/' path, or null.
engine::TextMesh* TextAt(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* child = Child(root, path);
    return child ? child->GetComponent<engine::TextMesh>() : nullptr;
}

void SetText(engine::TextMesh* text, std::string value)
{
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

float Width(const engine::TextMesh& text)
{
    return text.EstimatedBounds().size().x;
}

// The own entry as stored on the device or in the cloud copy can be anything; it shows at most this many
// characters of each part.
constexpr std::size_t MaxShownCharacters = 40;

// Cuts at a character boundary, never inside a UTF-8 sequence; a text of `count` characters or
// fewer comes back whole.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, as the && skips the
        // increment for them. With count 2, "aéb" has leads at bytes 0, 1 and 3; at byte 3 two
        // characters are already counted, so bytes 0 to 2, "aé", are returned.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

} // namespace

// Lifecycle ----------------------------------------------------------------------------------------

void AchievementsUIManager::OnEnable()
{
    // The callbacks capture a handle instead of `this`, so one that fires after the screen is gone
    // gets null and does nothing.
    engine::Handle<AchievementsUIManager> self(this);
    initCompleteListener = platform::CloudSave::Get().AddInitCompleteListener([self] {
        if (AchievementsUIManager* screen = self.Get()) {
            screen->UpdateButtonText();
        }
    });
    // The service is remembered along with the token, because the token means something only to
    // the service that issued it.
    signInEndedSource = &platform::GameService::Get();
    signInEndedToken = signInEndedSource->signInEnded.Add([self](bool) {
        if (AchievementsUIManager* screen = self.Get()) {
            screen->UpdateButtonText();
        }
    });
    UpdateButtonText();

    clickTokens.clear();
    for (const engine::Handle<engine::TappableItem>& handle : items) {
        engine::TappableItem* item = handle.Get();
        if (item == nullptr) {
            // A placeholder for a missing button keeps clickTokens[i] paired with items[i], which
            // OnDisable relies on.
            clickTokens.push_back(0);
            continue;
        }
        clickTokens.push_back(item->clicked.Add([self](engine::TappableItem& tapped) {
            if (AchievementsUIManager* screen = self.Get()) {
                screen->HandleClick(tapped);
            }
        }));
        ButtonPressFeedback::HandleButtonScaleAssign(item);
    }
    signInPoll = StartRoutine(UpdateSignInState());
}

void AchievementsUIManager::Start()
{
    // Settled before the first SetupPlayerLeaderboard, since DistanceText reads localizeUnits. The
    // language code is looked up as a substring of the list, and a match leaves distances as bare
    // numbers.
    if (!doNotLocalizeDistanceFor.empty() &&
        doNotLocalizeDistanceFor.find(QuarvelLocalization::GetLanguage(true)) != std::string::npos) {
        localizeUnits = false;
    }
    currentWorld = SaveManager::currentWorld;
    SetupPlayerLeaderboard();
    if (Localizer* localizer = Localizer::instance()) {
        // Must come before SetupAchievements: the rows copy their title and body from the
        // achievement tables, which this call fills in the current language.
        localizer->SetUpLocalizedAchievementData();
    }
    WorldHeaderText::UpdateWorldHeader(worldHeader.Get(), currentWorld);
    WorldHeaderText::UpdateWorldHeader(leaderWorldHeader.Get(), currentWorld);
    if (EconomyLoader::DailyScoreMode) {
        if (TextBoxLocalizer* header = leaderHeader.Get()) {
            header->localizationKey = DailyLeaderboardTitleKey;
            header->UpdateLocalizedText();
        }
    }
    if (!achievementsResynced) {
        // Set before the call, so the sync is attempted once whatever its outcome.
        achievementsResynced = true;
        AchievementManager::SyncUnlockedAchievementsWithSystem();
    }
    SetupAchievements();
    StartRoutine(SetupLeaderboard());
    if (SaveManager::instance != nullptr) {
        SaveManager::instance->RunUpdateDateFromServer();
    }
}

void AchievementsUIManager::Update()
{
    // Arrows show only while there is something to scroll to: the top one once the list has left
    // its start (value 0), the bottom one until it reaches its end (value 1). An empty list, or
    // one shorter than its window, shows neither.
    engine::ScrollableArea* area = LeaderboardScrollArea.Get();
    const bool scrolls =
        area != nullptr && area->ContentLength() > 0.0f && area->ContentLength() >= area->VisibleAreaLength();
    auto show = [](engine::GameObject* arrow, bool shown) {
        // This runs every frame, so the state is compared first and SetActive is called only on a
        // change.
        if (arrow != nullptr && arrow->activeSelf() != shown) {
            arrow->SetActive(shown);
        }
    };
    show(TopArrow.Get(), scrolls && area->Value() > 0.0f);
    show(BottomArrow.Get(), scrolls && area->Value() < 1.0f);
}

void AchievementsUIManager::OnDisable()
{
    platform::CloudSave::Get().RemoveInitCompleteListener(initCompleteListener);
    initCompleteListener = 0;
    // Only the address is compared here. If another service has taken over since OnEnable, the
    // remembered pointer is not followed and the token is not handed to a service that never
    // issued it.
    if (signInEndedSource == &platform::GameService::Get()) {
        signInEndedSource->signInEnded.Remove(signInEndedToken);
    }
    signInEndedSource = nullptr;
    // Bounded by both lists, so a button added to `items` after OnEnable, which has no token, is
    // passed over.
    for (std::size_t i = 0; i < items.size() && i < clickTokens.size(); ++i) {
        if (engine::TappableItem* item = items[i].Get()) {
            item->clicked.Remove(clickTokens[i]);
            ButtonPressFeedback::HandleButtonScaleRemove(item);
        }
    }
    clickTokens.clear();
    StopRoutine(signInPoll);
    signInPoll = 0;
    StopRoutine(SignInWatchdogName);
}

void AchievementsUIManager::OnDestroy()
{
    engine::ToolkitSprite* sprite = GooglePlaySprite.Get();
    if (sprite != nullptr && sprite->collection()) {
        // The toggle's collection holds the art of the whole screen, rows included, so unloading
        // through this one sprite releases the textures of all of it.
        engine::Engine::Current().Service<engine::SpriteLibrary>().UnloadTextures(
            sprite->collection()->name());
    }
}

// Buttons and hills ------------------------------------------------------------------------------------

void AchievementsUIManager::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

bool AchievementsUIManager::HasButtonAction(const std::string& buttonName) const
{
    return buttonActions.Has(buttonName);
}

// The object's name is the key for both the tap sound and the action, so renaming a button object
// means changing its SetButtonAction key too.
void AchievementsUIManager::HandleClick(engine::TappableItem& tapped)
{
    const std::string& name = tapped.gameObject()->name();
    if (buttonActions.PlaysTapSound(name)) {
        SoundManager::PlaySound(TapSound);
    }
    buttonActions.Run(name, *this);
}

void AchievementsUIManager::GoBack()
{
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(BackFadeSeconds, 1.0f, 0.0f);
    }
}

void AchievementsUIManager::ShowAchievementsOverlay()
{
    platform::GameService::Get().ShowAchievementsOverlay();
}

// Accepts hill 0 or 1; any other number leaves the screen as it is. `currentWorld` is set first
// because SetupPlayerLeaderboard reads it.
void AchievementsUIManager::UpdateWorld(int world)
{
    if (world != 0 && world != 1) {
        return;
    }
    currentWorld = world;
    SetupPlayerLeaderboard();
    WorldHeaderText::UpdateWorldHeader(worldHeader.Get(), currentWorld);
    WorldHeaderText::UpdateWorldHeader(leaderWorldHeader.Get(), currentWorld);
}

void AchievementsUIManager::SetToNextWorld(bool backwards)
{
    constexpr int hills = 2;
    // Going back adds hills - 1 instead of subtracting 1, since -1 % 2 is -1 in C++ and
    // UpdateWorld would ignore it. From hill 0 this gives (0 + 2 - 1) % 2 = 1.
    UpdateWorld(backwards ? (currentWorld + hills - 1) % hills : (currentWorld + 1) % hills);
}

// Own entry -----------------------------------------------------------------------------------------

std::string AchievementsUIManager::DistanceText(const std::string& feet) const
{
    if (!localizeUnits) {
        return feet;
    }
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetUnitDisplay(feet, true);
    }
    return feet + "ft";
}

std::string AchievementsUIManager::DistanceText(int feet) const
{
    if (!localizeUnits) {
        return std::to_string(feet);
    }
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetUnitDisplay(feet, true);
    }
    return std::to_string(feet) + "ft";
}

// Works from one text of the form "player-score": "ABC-1234" becomes player "ABC" and score
// "1234". In daily mode it is put together from the three saved letters and today's best,
// otherwise it is the stored post of the hill. Each branch writes or clears all the texts, so
// nothing of the previous hill stays behind after a switch.
void AchievementsUIManager::SetupPlayerLeaderboard()
{
    if (engine::GameObject* entry = PlayerLeaderboard.Get()) {
        std::string posted;
        if (EconomyLoader::DailyScoreMode) {
            const int best = SaveManager::GetDailyScore(currentWorld);
            // A best of 0 leaves `posted` empty, which shows the no-score text.
            if (best > 0) {
                posted = SaveManager::letter1.Value() + SaveManager::letter2.Value() +
                         SaveManager::letter3.Value() + "-" + std::to_string(best);
            }
        } else {
            posted = currentWorld == 0 ? SaveManager::submitleaderboard.Value()
                                       : SaveManager::submitleaderboard_w2.Value();
        }
        engine::TextMesh* player = TextAt(entry, "Player");
        engine::TextMesh* score = TextAt(entry, "Score");
        engine::TextMesh* noScore = TextAt(entry, "NoScore");
        if (posted.empty()) {
            SetText(player, "");
            SetText(score, "");
            SetText(noScore, Localizer::leaderboard_noscore);
        } else {
            SetText(noScore, "");
            // The first "-" splits the post, so further dashes stay in the score part.
            const std::size_t dash = posted.find('-');
            // A post without its "-" is shown whole as the player: there is no score to lead to.
            SetText(player, FirstCharacters(posted.substr(0, dash), MaxShownCharacters));
            if (dash == std::string::npos) {
                SetText(score, "");
            } else {
                const std::string scoreText =
                    DistanceText(FirstCharacters(posted.substr(dash + 1), MaxShownCharacters));
                if (localizeUnits && score != nullptr) {
                    if (auto* fonts = score->gameObject()->GetComponent<TextBoxLocalizer>()) {
                        // The font has to be right before SetScoreWithDots measures, or the dots
                        // would be counted with the widths of another font.
                        fonts->UpdateTextBoxFont();
                    }
                }
                if (player != nullptr && score != nullptr) {
                    SetScoreWithDots(*player, *score, scoreText);
                }
            }
        }
    }

    // Read from the saved high score and not from the post, so it shows a number even when the
    // entry above says there is no score.
    if (engine::TextMesh* best = TextAt(PlayerPersonalBest.Get(), "PBNum")) {
        const int feet =
            currentWorld == 0 ? SaveManager::highscore.Value() : SaveManager::highscore_w2.Value();
        Localizer* localizer = Localizer::instance();
        best->SetText(localizer ? localizer->GetCommaInt(feet) + localizer->GetCurrentUnits()
                                : std::to_string(feet) + "ft");
    }
}

// Returns the smallest number of dots whose line reaches `width`, or MaxDots if none does. If the
// line measures 300 without dots and each dot adds 10, a width of 500 gives 20.
int AchievementsUIManager::DotLeaderCount(const std::function<float(int dots)>& widthWith, float width)
{
    // With nothing measurable, dots would be added up to the limit for no visible line, so none
    // are used.
    if (widthWith(0) <= 0.0f) {
        return 0;
    }
    int dots = 0;
    while (dots < MaxDots && widthWith(dots) < width) {
        ++dots;
    }
    return dots;
}

// The player text stands at the left edge and the score at the right, so dots put in front of the
// score grow towards the name and close the gap. The player text must already be set, as its width
// is read once at the start.
void AchievementsUIManager::SetScoreWithDots(engine::TextMesh& player, engine::TextMesh& score,
                                             const std::string& scoreText, float width)
{
    const float playerWidth = Width(player);
    auto scoreWith = [&scoreText](int dots) {
        std::string text;
        text.reserve(static_cast<std::size_t>(dots) * 2 + scoreText.size());
        for (int i = 0; i < dots; ++i) {
            text += ". ";
        }
        return text + scoreText;
    };
    const int dots = DotLeaderCount(
        [&](int n) {
            score.SetText(scoreWith(n));
            return playerWidth + Width(score);
        },
        width);
    // Measuring leaves the last tried text in place. When the count stops at MaxDots that text is
    // one dot short, so the result is written again.
    score.SetText(scoreWith(dots));
}

// Shortens the text one character at a time and measures after each cut; a text that already fits
// is not touched.
void AchievementsUIManager::ClipToWidth(engine::TextMesh& text, float width)
{
    std::string value = text.text();
    while (!value.empty() && Width(text) > width) {
        // Drop the last character with all its bytes.
        std::size_t last = value.size() - 1;
        // Steps back from continuation bytes to the character's first byte: "né" is 6E C3 A9, so
        // `last` moves from 2 to 1 and the erase leaves "n".
        while (last > 0 && (static_cast<unsigned char>(value[last]) & 0xC0) == 0x80) {
            --last;
        }
        value.erase(last);
        text.SetText(value);
    }
}

// Achievement list ----------------------------------------------------------------------------------

void AchievementsUIManager::SetupAchievements()
{
    // Row counters shared with BuildAchievementItem. Rows stand at y 605, 315, 25 and so on; the
    // scene's list layout places its window by the same 605, so the two must change together.
    itemBorder = 1;
    offsetIndex = 0;
    yStart = 605.0f;
    yOffset = -290.0f;
    const AchievementFunctions::AchievementTable& hill =
        currentWorld == 0 ? AchievementFunctions::Achievements : AchievementFunctions::AchievementsW2;
    for (const auto& [id, data] : hill) {
        BuildAchievementItem(id, data);
    }
    // The counters run on, so the global achievements follow directly below those of the hill.
    for (const auto& [id, data] : AchievementFunctions::AchievementsGlobal) {
        BuildAchievementItem(id, data);
    }
    if (engine::ScrollableArea* area = AchievementScrollArea.Get()) {
        // Measured once all the rows exist, because the scroll range depends on their full extent.
        area->SetContentLength(area->MeasureContentLength());
    }
}

// Adds one row below the previous one. If the container or the row cannot be had, it returns
// before the counters move, so no gap is left in the list.
void AchievementsUIManager::BuildAchievementItem(const std::string& id, const AchievementData& data)
{
    engine::ScrollableArea* area = AchievementScrollArea.Get();
    engine::GameObject* content = area ? area->contentContainer() : nullptr;
    if (content == nullptr) {
        return;
    }
    engine::GameObject* row = engine::Engine::Current().Instantiate(AchievementItemPrefab, content);
    if (row == nullptr) {
        return;
    }
    row->SetName(id);
    row->transform()->SetLocalPosition(
        {0.0f, yStart + yOffset * static_cast<float>(offsetIndex), AchievementRowZ});
    ++offsetIndex;

    if (engine::GameObject* border = Child(row, "Border")) {
        if (auto* sprite = border->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite("Border" + std::to_string(itemBorder));
        }
    }
    // Cycles the border sprites 1, 2, 3, 1.
    itemBorder = itemBorder % 3 + 1;

    // A copy, because the first-drop award is worked out at this moment and must not be written
    // into the shared table.
    AchievementData shown = data;
    if (id == StringConst::Achieve::first_drop) {
        AchievementManager::HandleFirstDropStarCount(shown);
    }
    SetText(TextAt(row, "Title"), shown.Title);
    SetText(TextAt(row, "Body"), shown.Body);
    SetText(TextAt(row, "Locked/Earnings"), std::to_string(shown.Earnings));

    // An id without a flag counts as not earned, so its row shows the lock and the star award.
    platform::CloudBool* flag = AchievementManager::FlagOf(id);
    const bool earned = flag != nullptr && flag->Value();
    if (engine::GameObject* earnedMark = Child(row, "Earned")) {
        earnedMark->SetActive(earned);
    }
    if (engine::GameObject* locked = Child(row, "Locked")) {
        locked->SetActive(!earned);
    }
}
