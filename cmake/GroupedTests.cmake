# Run after a test program links (cmake -P): lists its GoogleTest cases and
# writes a CTest file that runs them in groups of at most CHUNK cases of one
# suite per process, instead of one process per case. Most of a short case's
# time was its own process: loading the program under the sanitizers and
# starting Mesa's software rasteriser.
#
# Each group runs through the group runner (tests/runner), so a group fails
# when a case it names did not run, and a crash names the cases it kept from
# running.
#
# Suites matching SINGLE (a regular expression; none when empty) keep one
# process per case: their cases run the whole title for seconds each.
#
# In: EXE (the test program), RUNNER (the group runner), OUT (the CTest file),
# PREFIX (of the names, which suites of two programs may share), CHUNK,
# SINGLE, TIMEOUT, WORKDIR, ENVIRONMENT (the tests' environment, its entries
# joined by "|").

execute_process(COMMAND "${EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKDIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    # Drop "  # GetParam() = ..." and "  # TypeParam = ...".
    string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
    if(line STREQUAL "")
        continue()
    endif()
    if(line MATCHES "^[^ ]")
        string(REGEX REPLACE "\\.$" "" suite "${line}")
        string(MAKE_C_IDENTIFIER "${suite}" key)
        if(NOT suite MATCHES "(^|/)DISABLED_")
            # Each suite's cases are kept under its name made an identifier:
            # two names made alike would share (and lose) one list.
            if(DEFINED suite_${key})
                message("${EXE}: suites ${suite_${key}} and ${suite} are both ${key} to the test grouping; "
                    "rename one of them.")
                message(FATAL_ERROR "Two suites make one identifier.")
            endif()
            set(suite_${key} "${suite}")
            list(APPEND suites "${suite}")
            set(cases_${key} "")
        endif()
    elseif(NOT suite MATCHES "(^|/)DISABLED_")
        string(STRIP "${line}" name)
        if(NOT name MATCHES "^DISABLED_")
            string(MAKE_C_IDENTIFIER "${suite}" key)
            list(APPEND cases_${key} "${suite}.${name}")
        endif()
    endif()
endforeach()

string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
set(script "")
foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(LENGTH cases_${key} count)
    if(count EQUAL 0)
        continue()
    endif()
    set(chunk ${CHUNK})
    if(NOT SINGLE STREQUAL "" AND suite MATCHES "${SINGLE}")
        set(chunk 1)
    endif()
    math(EXPR groups "(${count} + ${chunk} - 1) / ${chunk}")
    set(index 0)
    set(group 1)
    set(filter "")
    foreach(case IN LISTS cases_${key})
        if(filter STREQUAL "")
            set(filter "${case}")
        else()
            string(APPEND filter ":${case}")
        endif()
        math(EXPR index "${index} + 1")
        math(EXPR last "${index} % ${chunk}")
        if(last EQUAL 0 OR index EQUAL count)
            if(chunk EQUAL 1)
                set(test "${PREFIX}${case}")
            elseif(groups EQUAL 1)
                set(test "${PREFIX}${suite}")
            else()
                set(test "${PREFIX}${suite}/${group}of${groups}")
            endif()
            string(APPEND script
                "add_test([==[${test}]==] [==[${RUNNER}]==] [==[${EXE}]==] [==[${filter}]==])\n"
                "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
                "TIMEOUT ${TIMEOUT} ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
            set(filter "")
            math(EXPR group "${group} + 1")
        endif()
    endforeach()
endforeach()

file(WRITE "${OUT}" "${script}")
