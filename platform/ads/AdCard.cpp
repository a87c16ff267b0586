/*
 * Builds the ad card out of scene objects, then runs it on a clock. Open creates the root, stores
 * the options and calls Build, which reads them to lay out the backdrop, the panel and a hidden
 * close button. From then on Update adds up elapsed_ and compares it with the options to break the
 * card off, earn the reward or reveal the button, whose press leads to Close.
 */
#include "platform/ads/AdCard.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/HouseAd.h"

namespace platform::ads {

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

// Makes a child that fills the part of its parent between the two anchors. With equal anchors that
// part is a point, so the caller must set sizeDelta itself, as Picture and Close do.
SceneObject& Child(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax) {
    SceneObject& o = parent.GetScene().CreateObject(name, &parent.transform);
    auto& rect = o.AddComponent<ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {};
    return o;
}

ui::Text& AddText(SceneObject& o, std::string text, int size) {
    auto& t = o.AddComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = ui::Text::Alignment::MiddleCenter;
    t.color = {0.2f, 0.15f, 0.3f, 1};
    t.raycastTarget = false;
    return t;
}

// Rounds up, so 4.2 seconds left reads "Reward in 5" and the count does not show 0 before the
// reward is due.
std::string CountdownText(float secondsLeft) {
    if (secondsLeft <= 0) return "Reward earned!";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

}  // namespace

AdCard& AdCard::Open(engine::Scene& scene, const Options& options) {
    SceneObject& root = scene.CreateObject(kRootName);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    auto& card = root.AddComponent<AdCard>();
    card.options_ = options;
    card.Build();
    return card;
}

bool AdCard::IsAnyOpen(const engine::Scene& scene) { return scene.FindObjectOfType<AdCard>() != nullptr; }

void AdCard::Build() {
    SceneObject& root = GetObject();
    const HouseAd& ad = PickHouseAd(GetRandom());

    // The backdrop is a raycast target: a tap beside the card must not reach the salon.
    Child(root, "Backdrop", {0, 0}, {1, 1}).AddComponent<ui::Image>().color = {0.08f, 0.06f, 0.16f, 0.92f};
    SceneObject& panel = Child(root, "Panel", {0.15f, 0.12f}, {0.85f, 0.88f});
    panel.AddComponent<ui::Image>().color = {1, 0.95f, 0.85f, 1};
    // Square, so the icon keeps its shape on any screen.
    SceneObject& pictureObject = Child(panel, "Picture", {0.5f, 0.6f}, {0.5f, 0.6f});
    pictureObject.GetComponent<ui::RectTransform>()->sizeDelta = {240, 240};
    auto& picture = pictureObject.AddComponent<ui::Image>();
    picture.sprite = LoadHouseAdSprite(GetApp().GetResources(), ad.sprite);
    picture.raycastTarget = false;
    AddText(Child(panel, "Headline", {0.05f, 0.12f}, {0.95f, 0.32f}), ad.headline, 30);
    AddText(Child(panel, "Network", {0.05f, 0.0f}, {0.95f, 0.1f}), "Ad by " + options_.network, 14);
    if (options_.kind == AdKind::Rewarded) {
        SceneObject& countdown = Child(panel, "Countdown", {0.05f, 0.87f}, {0.95f, 0.98f});
        AddText(countdown, CountdownText(options_.rewardAfterSeconds), 24);
        countdown_ = &countdown;
    }

    SceneObject& close = Child(root, "Close", {1, 1}, {1, 1});
    auto* rect = close.GetComponent<ui::RectTransform>();
    rect->pivot = {1, 1};
    rect->anchoredPosition = {-16, -16};
    rect->sizeDelta = {72, 72};
    close.AddComponent<ui::Image>().sprite = LoadHouseAdSprite(GetApp().GetResources(), "ui/close");
    // The handler holds a Handle rather than a bare pointer, so a press after the card was
    // destroyed does nothing.
    close.AddComponent<ui::Button>().onClick.push_back([card = engine::Handle<AdCard>(this)] {
        if (card) card->Close();
    });
    close.SetActive(false);
    close_ = &close;
}

bool AdCard::CloseButtonShown() const { return close_ && close_->ActiveSelf(); }

// Does nothing before the button has appeared or on a second call. Setting closed_ also stops
// Update, so a card closed at 3 seconds with its reward due at 5 pays nothing.
void AdCard::Close() {
    if (closed_ || !CloseButtonShown()) return;
    closed_ = true;
    GetObject().SetActive(false);
}

void AdCard::Update() {
    if (closed_ || brokeOff_) return;
    elapsed_ += GetTime().deltaTime;
    // Tested before the reward and the button, so neither changes on the step that breaks off.
    // With closeAfterSeconds 3 the card goes at 1.5 seconds; a reward due at 1 second may have
    // been earned by then.
    if (options_.breaksOff && elapsed_ >= options_.closeAfterSeconds / 2) {
        brokeOff_ = true;
        GetObject().SetActive(false);
        return;
    }
    if (options_.kind == AdKind::Rewarded) {
        rewardEarned_ = rewardEarned_ || elapsed_ >= options_.rewardAfterSeconds;
        if (countdown_)
            countdown_->GetComponent<engine::ui::Text>()->text = CountdownText(options_.rewardAfterSeconds - elapsed_);
    }
    // With the close due at 3 seconds and the reward at 5, the button appears at 3, or at 5 if
    // closeOnlyAfterReward is set.
    bool closable = elapsed_ >= options_.closeAfterSeconds && (!options_.closeOnlyAfterReward || rewardEarned_);
    if (closable && close_ && !close_->ActiveSelf()) close_->SetActive(true);
}

}  // namespace platform::ads
