# Sourced by the test scripts: how the sanitizers report. Any sanitizer report fails the run. Leaks inside
# system libraries (fontconfig, SDL's drivers) are not ours.
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
