# The program's translations, included by src/CMakeLists.txt once the three
# libraries are defined.
#
# German is the source language: the texts in the code are the German texts,
# and German needs no file. translations/welmora_en.ts holds the English
# texts. "cmake --build <dir> --target update_translations" brings it up to
# date with the sources (lupdate over every source of the three libraries);
# every build compiles it (lrelease) and embeds the result in welmora_window
# as :/i18n/welmora_en.qm.

set(WELMORA_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/translations)
set(WELMORA_TS_FILES ${WELMORA_TRANSLATIONS_DIR}/welmora_en.ts)
set(WELMORA_TRANSLATED_TARGETS welmora_core welmora_charts welmora_window)

# Debian ships lupdate and lrelease (qt6-l10n-tools) under Qt's own bin folder.
set(_welmora_qt_bins /usr/lib/qt6/bin)
if(QT6_INSTALL_PREFIX AND QT6_INSTALL_BINS)
  list(PREPEND _welmora_qt_bins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
find_program(WELMORA_LUPDATE NAMES lupdate-qt6 lupdate HINTS ${_welmora_qt_bins})
find_program(WELMORA_LRELEASE NAMES lrelease-qt6 lrelease HINTS ${_welmora_qt_bins})
if(NOT WELMORA_LUPDATE OR NOT WELMORA_LRELEASE)
  message(FATAL_ERROR "lupdate and lrelease not found: install qt6-l10n-tools")
endif()

# The sources lupdate reads, one a line, relative to src/.
set(WELMORA_TRANSLATION_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/translation-sources.lst
    CACHE INTERNAL "The sources lupdate reads")
set(WELMORA_TRANSLATION_INCLUDES ${CMAKE_CURRENT_BINARY_DIR}/layers/core
    ${CMAKE_CURRENT_BINARY_DIR}/layers/charts ${CMAKE_CURRENT_BINARY_DIR}/layers/window
    CACHE INTERNAL "The include roots lupdate reads them with")
set(_welmora_source_lists)
foreach(target IN LISTS WELMORA_TRANSLATED_TARGETS)
  list(APPEND _welmora_source_lists
       "$<JOIN:$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,INCLUDE,^[^/].*\\.(cpp|h)$>,\n>")
endforeach()
list(JOIN _welmora_source_lists "\n" _welmora_source_lines)
file(GENERATE OUTPUT ${WELMORA_TRANSLATION_SOURCES} CONTENT "${_welmora_source_lines}\n")

set(_welmora_lupdate_includes)
foreach(dir IN LISTS WELMORA_TRANSLATION_INCLUDES)
  list(APPEND _welmora_lupdate_includes -I ${dir})
endforeach()

add_custom_target(update_translations
  COMMAND ${WELMORA_LUPDATE} -silent -locations none -no-obsolete -no-ui-lines
          -source-language de -target-language en
          ${_welmora_lupdate_includes}
          @${WELMORA_TRANSLATION_SOURCES} -ts ${WELMORA_TS_FILES}
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  COMMENT "Updating ${WELMORA_TS_FILES}"
  VERBATIM)

# lrelease at build time; the .qm files embedded under the prefix /i18n.
set(_welmora_qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n)
set(_welmora_qrc ${_welmora_qm_dir}/welmora_translations.qrc)
set(_welmora_qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/i18n\">\n")
set(_welmora_qm_files)
foreach(ts IN LISTS WELMORA_TS_FILES)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${_welmora_qm_dir}/${name}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_welmora_qm_dir}
    COMMAND ${WELMORA_LRELEASE} -silent -nounfinished -removeidentical ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling ${name}.ts"
    VERBATIM)
  list(APPEND _welmora_qm_files ${qm})
  string(APPEND _welmora_qrc_lines "        <file>${name}.qm</file>\n")
endforeach()
string(APPEND _welmora_qrc_lines "    </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${_welmora_qrc} CONTENT "${_welmora_qrc_lines}")

# The resource's init function is welmora_translations (Q_INIT_RESOURCE in
# app/Language.cpp: a static library does not register it by itself).
set(_welmora_qrc_cpp ${_welmora_qm_dir}/qrc_welmora_translations.cpp)
add_custom_command(OUTPUT ${_welmora_qrc_cpp}
  COMMAND Qt6::rcc --name welmora_translations --output ${_welmora_qrc_cpp} ${_welmora_qrc}
  DEPENDS ${_welmora_qrc} ${_welmora_qm_files}
  WORKING_DIRECTORY ${_welmora_qm_dir}
  COMMENT "Embedding the translations"
  VERBATIM)
set_source_files_properties(${_welmora_qrc_cpp} PROPERTIES SKIP_AUTOGEN ON)
target_sources(welmora_window PRIVATE ${_welmora_qrc_cpp})
