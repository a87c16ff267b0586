/*
 * Simulates a banner ad whose load takes a set time. Load starts a countdown, Step runs it down,
 * draws the answer and reports one event, and a filled answer builds a new strip. Show and Hide
 * record the wish in wanted_, which decides whether a strip finishing later appears.
 */
#include "platform/ads/AdBannerSlot.h"

#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/HouseAd.h"

namespace platform::ads {

namespace ui = engine::ui;

AdBannerSlot::AdBannerSlot(engine::Scene& scene, const AdNetworkSettings& settings, std::string objectName)
    : scene_(scene), settings_(settings), objectName_(std::move(objectName)) {}

AdBannerSlot::~AdBannerSlot() {
    // The scene is held by reference and must outlive the slot.
    if (strip_) scene_.Destroy(*strip_);
}

void AdBannerSlot::Load(bool showWhenLoaded) {
    wanted_ = showWhenLoaded;
    // A call during a running load changes only the wish; the countdown is not restarted.
    if (loading_) return;
    loading_ = true;
    loadTimer_ = settings_.latencySeconds;
}

void AdBannerSlot::Show() {
    wanted_ = true;
    // After a failed reload the old strip still exists but loaded_ is false, so it stays hidden.
    if (strip_ && loaded_) strip_->SetActive(true);
}

void AdBannerSlot::Hide() {
    wanted_ = false;
    if (strip_) strip_->SetActive(false);
}

bool AdBannerSlot::IsShowing() const { return strip_ && strip_->ActiveSelf(); }

void AdBannerSlot::Step(float deltaTime, std::vector<Event>& events) {
    if (!loading_) return;
    loadTimer_ -= deltaTime;
    // With a latency of 0 the answer comes on the first Step, not inside Load.
    if (loadTimer_ > 0) return;
    loading_ = false;
    AdLoadAnswer answer = DrawLoadAnswer(settings_, scene_.random);
    loaded_ = answer == AdLoadAnswer::Filled;
    if (loaded_) {
        BuildStrip();
        strip_->SetActive(wanted_);
    } else if (strip_) {
        strip_->SetActive(false);
    }
    events.push_back(answer == AdLoadAnswer::Filled   ? Event::Loaded
                     : answer == AdLoadAnswer::NoFill ? Event::NoFill
                                                      : Event::LoadFailed);
}

void AdBannerSlot::BuildStrip() {
    // Each fill replaces the whole object tree, so strips do not pile up. strip_ refers to the
    // root canvas, not to the child named Strip.
    if (strip_) scene_.Destroy(*strip_);
    engine::SceneObject& root = scene_.CreateObject(objectName_);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    engine::SceneObject& strip = scene_.CreateObject("Strip", &root.transform);
    auto& rect = strip.AddComponent<ui::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    // The anchors span the parent's full width, so a width delta of 0 means exactly that width.
    rect.sizeDelta = {0, kHeight};
    strip.AddComponent<ui::Image>().color = {1, 0.95f, 0.85f, 1};
    const HouseAd& ad = PickHouseAd(scene_.random);
    engine::SceneObject& icon = scene_.CreateObject("Icon", &strip.transform);
    auto& iconRect = icon.AddComponent<ui::RectTransform>();
    iconRect.anchorMin = iconRect.anchorMax = {0, 0.5f};
    iconRect.pivot = {0, 0.5f};
    iconRect.anchoredPosition = {12, 0};
    iconRect.sizeDelta = {72, 72};
    icon.AddComponent<ui::Image>().sprite = LoadHouseAdSprite(scene_.GetApp().GetResources(), ad.sprite);
    engine::SceneObject& headline = scene_.CreateObject("Headline", &strip.transform);
    headline.AddComponent<ui::RectTransform>().StretchToParent();
    auto& text = headline.AddComponent<ui::Text>();
    text.text = ad.headline;
    text.fontSize = 24;
    text.alignment = ui::Text::Alignment::MiddleCenter;
    text.color = {0.2f, 0.15f, 0.3f, 1};
    text.raycastTarget = false;
    strip_ = &root;
}

}  // namespace platform::ads
