# The libraries of the game and the folders they are built from, each with the libraries it
# may use directly. A file may include headers of its own library and of every library below
# it (the closure of DEPS); anything else is an upward include and fails the configure (see
# tools/CheckLayers.cmake). docs/architecture.md gives the reason for each place.
#
#   dragrace_layer(NAME DIRS folder... DEPS library...)
#
# Folders are relative to src/ and include their subfolders; a file belongs to the library with
# the longest matching folder.

# The engine layer, one library per module.
dragrace_layer(platform_core DIRS platform/core)
dragrace_layer(platform_json DIRS platform/json DEPS platform_core)
dragrace_layer(platform_audio DIRS platform/audio DEPS platform_core)
dragrace_layer(platform_ui DIRS platform/ui DEPS platform_core)
dragrace_layer(platform_physics DIRS platform/physics DEPS platform_core)
dragrace_layer(platform_view DIRS platform/view DEPS platform_core)
dragrace_layer(platform_backend DIRS platform/backend
  DEPS platform_audio platform_core)
dragrace_layer(platform_services DIRS platform/services
  DEPS platform_backend platform_json platform_core)
dragrace_layer(desktop_backend DIRS platform/backend/desktop
  DEPS platform_backend platform_audio platform_ui platform_view platform_core)

# The game, one library per subsystem folder, each linked only to the one below it.
dragrace_layer(game_services DIRS services
  DEPS platform_services platform_backend platform_view platform_physics platform_ui
       platform_audio platform_json platform_core)
dragrace_layer(game_audio_text DIRS audio_text DEPS game_services)
dragrace_layer(game_ui DIRS ui DEPS game_audio_text)
dragrace_layer(game_vehicle DIRS vehicle DEPS game_ui)
dragrace_layer(game_progress DIRS progress DEPS game_vehicle)
dragrace_layer(game_cameras DIRS cameras DEPS game_progress)
dragrace_layer(game_race DIRS race DEPS game_cameras)
dragrace_layer(game_menu DIRS menu DEPS game_race)

# Entry point, command line, content loading, scene assembly, automation.
dragrace_layer(app DIRS app DEPS game_menu)
# The balance tool: whole races of the app's scenes.
dragrace_layer(app_balance DIRS app/balance DEPS app)
