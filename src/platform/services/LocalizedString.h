#pragma once
// A reference to one entry of a string table with its argument list, set in content. Its
// subscribers receive the formatted text when they subscribe (once the package is ready),
// after each language change and on every RefreshString.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/services/Localization.h"
#include "platform/services/Notifier.h"

namespace platform {

class LocalizedString {
 public:
  using Listener = Notifier<const std::string&>::Listener;
  using Id = Notifier<const std::string&>::Id;

  std::string table;
  std::string entry;
  std::vector<std::string> arguments;

  LocalizedString() = default;
  LocalizedString(std::string table, std::string entry)
      : table(std::move(table)), entry(std::move(entry)) {}
  // A copy refers to the same entry with the same arguments but has no subscribers.
  LocalizedString(const LocalizedString& o)
      : table(o.table), entry(o.entry), arguments(o.arguments) {}
  LocalizedString& operator=(const LocalizedString& o);
  ~LocalizedString();

  void Describe(Fields f) { f("table", table)("entry", entry)("arguments", arguments); }

  void SetArgument(size_t index, std::string value);
  void SetArgument(size_t index, int32_t value) { SetArgument(index, std::to_string(value)); }

  // Delivers the text to fn now when it can be looked up, and on every later change.
  Id Subscribe(Localization& localization, Listener fn);
  void Unsubscribe(Id id);
  size_t subscriberCount() const { return changed_.Count(); }
  // Looks the text up again and delivers it to every subscriber.
  void RefreshString();

  // The formatted text, or nothing when the lookup fails (package not ready, no such entry).
  std::optional<std::string> GetLocalizedString(const Localization& localization) const;

 private:
  void Detach();

  Handle<Localization> localization_;
  Notifier<>::Id packageListener_ = 0;
  Notifier<const std::string&> changed_;
};

}  // namespace platform
