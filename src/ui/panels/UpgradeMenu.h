#pragma once
// The upgrade shop.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::UIHelp {

struct UpgradeMenu {
  template <class T>
  using H = platform::Handle<T>;

  H<platform::SceneObject> mainObject;
  H<platform::Button> backButton;
  H<platform::Button> buyButton;  // the next stage of the chosen kind
  H<platform::Button> engineButton;
  H<platform::Button> turboButton;
  H<platform::Button> transmissionButton;
  H<platform::Button> nitroButton;
  H<platform::Button> weightButton;
  H<platform::Button> rewardVideoBtn;
  H<platform::Text> priceAndLevelText;  // required-level line
  H<platform::Text> priceTxt;
  H<platform::Text> nameText;  // upgrade name and stage counter
  H<platform::Text> maxSpeedText;
  H<platform::Text> accelerationText;
  H<platform::Text> powerText;
  H<platform::Text> nitroTimeText;
  H<platform::Text> massText;
  // The change the next stage brings.
  H<platform::Text> maxSpeedAdditionalText;
  H<platform::Text> accelerationAdditionalText;
  H<platform::Text> powerAdditionalText;
  H<platform::Text> nitroTimeAdditionalText;
  H<platform::Text> massAdditionalText;
  H<platform::Text> currentMoney;
  H<platform::SceneObject> tapImage;        // tap hint over the buy button
  H<platform::SceneObject> adNotAvailable;  // no advertisement to watch

  void Describe(platform::Fields f);
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
