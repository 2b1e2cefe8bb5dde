# Runs include_check on a tree that breaks the layer rule in every way the
# check knows, and passes only when the check fails and names exactly the
# expected includes (expected.txt).
#   cmake -DCHECK=<include_check> -DDIR=<this folder> -P expect_faults.cmake
execute_process(COMMAND ${CHECK} ${DIR}/wrong_tree RESULT_VARIABLE code OUTPUT_VARIABLE out)
file(READ ${DIR}/expected.txt expected)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "include_check exited with ${code}, not 1, on a tree with wrong includes:\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "include_check said:\n${out}\nexpected:\n${expected}")
endif()
