# pixvue, the visual checker. Its flow runs on the Display interface and needs
# no window system (pixvue_core); the program shows it in an SDL2 window.
add_library(pixvue_core STATIC pixvue.cpp display.cpp)
target_include_directories(pixvue_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pixvue_core PUBLIC compare_core)

# The display that records every frame shown, for the tests.
add_library(pixvue_recording STATIC display_recording.cpp)
target_link_libraries(pixvue_recording PUBLIC pixvue_core)

if(VELK_BUILD_PIXVUE)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_executable(pixvue pixvue_main.cpp display_window.cpp)
  target_link_libraries(pixvue PRIVATE pixvue_core PkgConfig::SDL2)
  install(TARGETS pixvue RUNTIME DESTINATION bin)
endif()
