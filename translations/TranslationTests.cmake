# The translation checks, included by tests/CMakeLists.txt:
#   translations_complete  every text lupdate finds in the sources is in
#                          welmora_en.ts, translated, with its placeholders,
#                          and the file holds nothing the sources lost;
#   translations_in_source no text a person reads in the scanned folders is
#                          left outside the translation system.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: translation checks not registered")
  return()
endif()

# The folders (below src/) the source scan reads.
set(WELMORA_TRANSLATION_SCAN_FOLDERS calc diary files text charts dialogs widgets app)

set(_welmora_check ${PROJECT_SOURCE_DIR}/tools/check_translations.py)
set(_welmora_include_args)
foreach(dir IN LISTS WELMORA_TRANSLATION_INCLUDES)
  list(APPEND _welmora_include_args -I ${dir})
endforeach()
add_test(NAME translations_complete
         COMMAND ${Python3_EXECUTABLE} ${_welmora_check} ts --lupdate ${WELMORA_LUPDATE}
                 --sources ${WELMORA_TRANSLATION_SOURCES} --source-dir ${PROJECT_SOURCE_DIR}/src
                 --ts ${PROJECT_SOURCE_DIR}/translations/welmora_en.ts ${_welmora_include_args})
add_test(NAME translations_in_source
         COMMAND ${Python3_EXECUTABLE} ${_welmora_check} scan --root ${PROJECT_SOURCE_DIR}/src
                 --allowlist ${PROJECT_SOURCE_DIR}/tools/translation-allowlist.txt
                 ${WELMORA_TRANSLATION_SCAN_FOLDERS})
set_tests_properties(translations_complete translations_in_source PROPERTIES TIMEOUT 300)
