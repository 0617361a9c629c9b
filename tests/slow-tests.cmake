# Read by ctest after the discovered tests: the slow cases (seconds to minutes each:
# whole games drawn and compared, real windows, writers killed mid-save, locks held by
# another program, the package installed) carry the label slow, so that
# `ctest --test-dir build -LE slow` is a quick loop. ./check and CI run them all.
foreach(name IN LISTS quilbery_tests_TESTS)
  if(name MATCHES "^(KillDuringSave|WindowRun|TextBoxes)\\.|^Redraw\\.WhatChangedLooksExactlyAsAFullRedraw" OR name MATCHES "^Records\\.ALockHeldByAnotherProgram"
     OR name MATCHES "^TempDir\\.ABestThatCouldNotBeSaved")
    set_tests_properties("${name}" PROPERTIES LABELS slow)
  endif()
endforeach()
foreach(name IN LISTS quilbery_soak_tests_TESTS)
  set_tests_properties("${name}" PROPERTIES LABELS "soak;slow")
endforeach()
