#pragma once
// The skin shop (screen MainAvatarSelect). The skins are browsed in three tabs (Paid, Rating,
// Progress) on a carousel: the menu pig wears the browsed skin, a drag moves it sideways and a
// drag past half the distance between two skins (or a release past a third of the screen) brings
// the neighbour in, which then slides to the centre. Under the pig: the skin's name and what
// unlocks it; at the bottom the one action that fits it (wear it, buy it for coins, watch a video
// for it, or nothing for a skin won by play), and coins for a video while any skin is locked.
//
// The carousel's offsets, the pointer and the screen width are all in the canvas units of the
// carousel's touch area, so the thresholds mean the same part of the screen at any resolution.
#include "config/config_skins.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_interfaces.h"
#include "ui/framework/ui_screen.h"
#include "ui/screens/skin_ui.h"

#include <cstdint>
#include <string>
#include <vector>

class AudioComponent;
namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
namespace KTools {
class KTextSource;
}

class ShopUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "ShopUI";
    /// The animators' boolean that marks the selected tab.
    static constexpr const char* SELECT_PARAMETER = "isSelect";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textLock;
    engine::Ref<engine::ui::Text> textLevel;
    engine::Ref<engine::ui::Text> textBrScore;
    engine::Ref<engine::ui::Button> categoriesOneButton, categoriesTwoButton, categoriesThreeButton;
    engine::Ref<engine::Animator> categoriesOneAnimator, categoriesTwoAnimator, categoriesThreeAnimator;
    engine::Ref<AudioComponent> changeSound;
    engine::Ref<AudioComponent> successSound;
    engine::Ref<engine::GameObject> groupLock;
    engine::Ref<engine::GameObject> groupBuyOk;
    engine::Ref<engine::GameObject> groupBuyAds;
    engine::Ref<engine::GameObject> groupBuyLocked;
    engine::Ref<engine::GameObject> groupBuyCoinForAds;
    engine::Ref<engine::ui::RectTransform> rouletteCenter;
    engine::Ref<engine::ui::RectTransform> touchRef;
    /// Carousel distance between two neighbouring skins, canvas units.
    float dragMaxDistance = 900.0f;
    engine::Ref<engine::GameObject> groupButtons;
    float releaseFocusTime = 0.25f;
    engine::Ease releaseFocusEase = engine::Ease::OutCubic;

    /// The layout's own parts: the label of the apply/buy button, the badge of the skin worn now,
    /// the coin balance, the place in the tab ("3 / 9") and the buttons.
    engine::Ref<engine::ui::Text> textBuyOk;
    engine::Ref<engine::ui::Text> textPosition;
    engine::Ref<engine::GameObject> groupApplied;
    engine::Ref<engine::ui::Text> textCoins;
    engine::Ref<engine::ui::Button> buttonBuyOk, buttonBuyAds, buttonBuyLocked, buttonCoinForAds;
    engine::Ref<engine::ui::Button> buttonPrev, buttonNext, buttonBack;

    // Run-time state.
    engine::Ref<KTools::KTextSource> namesSource;
    std::int32_t pigIndex = 0;
    /// Position inside the current tab.
    std::int32_t displayedSkinIndex = 0;
    bool displayedSkinAvailable = false;
    ConfigSkins::Item displayedSkin;
    float currentOffset = 0.0f;
    float initialDragOffset = 0.0f;
    bool ignoreClicks = false;
    ConfigSkins::CategoriesEnum currentCategories = ConfigSkins::CategoriesEnum::Paid;
    std::vector<SkinUI> sortedSkins;

    /// The skin index browsed now, or -1 when the current tab has none.
    std::int32_t DisplayedSkinId() const;

    void SetCategories(ConfigSkins::CategoriesEnum category);
    void PrevSkin();
    void NextSkin();
    void ResolveBeginDrag(const engine::ui::PointerEventData& data);
    void ResolveDrag(const engine::ui::PointerEventData& data);
    void ResolveEndDrag(const engine::ui::PointerEventData& data);
    void ResolveClick(const engine::ui::PointerEventData& data);
    /// Wears an unlocked skin, or buys a coin skin (with too few coins: the coins-for-a-video offer).
    void ButtonBuyOk();
    /// A video now; when watched, the browsed skin is unlocked and worn.
    void ButtonBuyAds();
    /// The skin is won by play: nothing to do.
    void ButtonBuyLocked() {}
    void ButtonBack();

    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }
    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void PrepareToShow();
    const SkinUI* CurrentTab() const;
    void SelectTab(ConfigSkins::CategoriesEnum category);
    void DisplaySkin();
    void ShowLockText(const ConfigSkins::Item& item);
    void CheckButtonState();
    /// A skin bought or won by video: unlocked, worn, shown, announced and counted.
    void Won(std::int32_t skin);
    void ChangeSkin(int step);
    void LayOut();
    void Snap();
    void FinishSnap();
    /// Moves touchRef under the pointer and returns its position from the left edge.
    float MoveTouchRef(const engine::ui::PointerEventData& data);
    int ScreenWidth() const;
    void SetGroupButtons(bool shown);

    engine::Tween m_snap;
    bool m_switchedInDrag = false;
};

/// The carousel's touch area: passes its pointer events to the shop above it.
///   { "type": "ShopTouchArea" } next to a transparent Image that takes the pointer.
class ShopTouchArea final : public engine::Behaviour,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler,
                            public engine::ui::IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "ShopTouchArea";
    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void Load(const engine::ConfigReader&, engine::TemplateContext&) {}

private:
    engine::Ref<ShopUI> m_shop;
};

/// A shop tab's look follows its animator's "isSelect": the highlight shows and the label takes
/// the selected colour.
///   { "type": "ShopTabLook", "animator": ":Animator", "selected": "Tabs/Paid/Selected",
///     "label": "Tabs/Paid/Label:Text", "selectedColor": "#3A2E4F", "normalColor": "#FFFFFF" }
class ShopTabLook final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShopTabLook";
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::ui::Text> label;
    engine::Color selectedColor = engine::Color::White();
    engine::Color normalColor = engine::Color::White();
    void LateUpdate() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    int m_shown = -1;
};

/// The icon names the shop's texts use, drawn by built-in sprites.
void RegisterShopSprites();
