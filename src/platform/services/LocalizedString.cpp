/*
 * Delivers one formatted table entry to its subscribers and keeps them up to date. The first
 * Subscribe attaches a single listener to the package's textsChanged, which runs RefreshString for
 * all subscribers; removing the last subscriber, or destruction, detaches it.
 */
#include "platform/services/LocalizedString.h"

namespace platform {

// Subscribers of the target stay and are not told of the new entry until the next refresh.
LocalizedString& LocalizedString::operator=(const LocalizedString& o) {
  table = o.table;
  entry = o.entry;
  arguments = o.arguments;
  return *this;
}

LocalizedString::~LocalizedString() { Detach(); }

void LocalizedString::SetArgument(size_t index, std::string value) {
  if (arguments.size() <= index) arguments.resize(index + 1);
  arguments[index] = std::move(value);
}

LocalizedString::Id LocalizedString::Subscribe(Localization& localization, Listener fn) {
  // Another package replaces the old one for the existing subscribers too.
  if (localization_.Get() != &localization) {
    Detach();
    localization_ = &localization;
    packageListener_ = localization.textsChanged().Add([this] { RefreshString(); });
  }
  // A text that follows the package shows once the package is ready.
  if (localization.IsInitialised()) {
    if (auto text = GetLocalizedString(localization)) fn(*text);
  }
  // Added after the direct call, because the move empties fn.
  return changed_.Add(std::move(fn));
}

void LocalizedString::Unsubscribe(Id id) {
  changed_.Remove(id);
  if (changed_.Count() == 0) Detach();
}

void LocalizedString::RefreshString() {
  Localization* localization = localization_.Get();
  if (localization == nullptr || !localization->IsInitialised()) return;
  if (auto text = GetLocalizedString(*localization)) changed_.Invoke(*text);
}

std::optional<std::string> LocalizedString::GetLocalizedString(
    const Localization& localization) const {
  return localization.GetString(table, entry, arguments);
}

void LocalizedString::Detach() {
  if (Localization* localization = localization_.Get()) {
    localization->textsChanged().Remove(packageListener_);
  }
  localization_.Reset();
  packageListener_ = 0;
}

}  // namespace platform
