# What `cmake --install` puts under the prefix besides the programs (each
# program's folder installs it to bin/): a manual page per program, made from
# its --help and --version by help2man when the programs are built; the
# sample picture; the README with the pictures it shows.
include(GNUInstallDirs)

find_program(VELK_HELP2MAN help2man)
if(VELK_HELP2MAN)
  set(man_default ON)
else()
  set(man_default OFF)
endif()
option(VELK_MAN_PAGES "Make and install manual pages from the programs' --help (needs help2man)"
       ${man_default})
if(VELK_MAN_PAGES)
  if(NOT VELK_HELP2MAN)
    message(FATAL_ERROR "VELK_MAN_PAGES needs help2man (scripts/install-deps.sh installs it)")
  endif()
  # The NAME line of each page.
  set(about_bitpack "pack VELK.RAW into ENTRY.COM as an LZ bit stream")
  set(about_lzwpack "pack velk.raw into entry.com with LZW codes")
  set(about_genpack "pack velk.raw into entry.com with a generated decoder")
  set(about_cmpack "pack a picture into ENTRY.COM with a context-modelling coder")
  set(about_comgrab "run a DOS .COM program on an emulated PC and grab its screen")
  set(about_rgbcount "count the pixels of ENTRY.RAW whose colour differs from VELK.RAW")
  set(about_pixvue "show VELK.RAW and the pixels ENTRY.RAW gets wrong")
  set(about_bestpack "pack a picture with every packer and keep the smallest exact ENTRY.COM")
  set(about_picconv "convert pictures to and from raw pictures")
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages "")
  foreach(program ${VELK_PROGRAMS})
    set(page ${man_dir}/${program}.1)
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${VELK_HELP2MAN} --no-info --section=1 --source=velktools
              "--name=${about_${program}}" --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/samples/VELK.RAW ${CMAKE_SOURCE_DIR}/samples/VELK.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velktools/samples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
