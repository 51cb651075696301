// The game-data file: any text is read or refused, and what is read writes back the same.
#include "FuzzTarget.h"
#include "platform/json/JsonError.h"
#include "progress/GameDataFile.h"

DRAGRACE_FUZZ_TARGET(savefile) {
  using game::GameDataFile::FromText;
  using game::GameDataFile::ToText;
  try {
    game::GameDataFile::ReadNotes notes;
    const std::string text = ToText(FromText(input, notes));
    game::GameDataFile::ReadNotes again;
    fuzz::Require(ToText(FromText(text, again)) == text);
    fuzz::Require(again.faults.empty());
  } catch (const platform::JsonError&) {
  }
}
