# Runs one group of a GoogleTest program's cases (cmake -P), as
# GroupedTests.cmake registers them: one process of EXE with a filter naming
# the cases, its output passed through as it comes.
#
# The group fails unless every case it names ran, so a filter that selects no
# case (or fewer than it names) fails too. When the program dies inside a case,
# the cases after it never started: they are named, and each is run again in a
# process of its own, so a crash hides no other result.
#
# In: EXE (the test program), CASES (the group's cases, joined by ":").

cmake_minimum_required(VERSION 3.18)

string(REPLACE ":" ";" cases "${CASES}")
execute_process(COMMAND "${EXE}" "--gtest_filter=${CASES}" --gtest_color=no
    OUTPUT_VARIABLE output ERROR_VARIABLE output
    ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE
    RESULT_VARIABLE result)

# What became of one case in a program's output: "ran" (it ended, passed,
# failed or skipped), "died" (it started and never ended) or "none".
function(case_fate text case fate_var)
    set(fate none)
    string(FIND "${text}" "[ RUN      ] ${case}\n" started)
    if(NOT started EQUAL -1)
        set(fate died)
        foreach(mark "[       OK ] ${case} (" "[  FAILED  ] ${case} (" "[  FAILED  ] ${case}, where"
                     "[  SKIPPED ] ${case} (")
            string(FIND "${text}" "${mark}" ended)
            if(NOT ended EQUAL -1)
                set(fate ran)
            endif()
        endforeach()
    endif()
    set(${fate_var} ${fate} PARENT_SCOPE)
endfunction()

set(died "")
set(unrun "")
foreach(case IN LISTS cases)
    case_fate("${output}" "${case}" fate)
    if(fate STREQUAL "died")
        list(APPEND died "${case}")
    elseif(fate STREQUAL "none")
        list(APPEND unrun "${case}")
    endif()
endforeach()

# Says why the group failed, as written (an error's message would be
# wrapped), and fails it.
function(fail)
    string(CONCAT text ${ARGN})
    message("\n${text}")
    message(FATAL_ERROR "The group failed.")
endfunction()

set(where "")
if(NOT died STREQUAL "")
    list(JOIN died ", " where)
    set(where " in ${where}")
endif()

set(stopped FALSE)
if(NOT result EQUAL 0 OR NOT died STREQUAL "")
    set(stopped TRUE)
endif()

if(unrun STREQUAL "")
    if(stopped)
        fail("${EXE}: ${result}${where}")
    endif()
    return()
endif()

list(JOIN unrun ", " unrunText)
if(NOT stopped)
    fail("The filter selected no case named ${unrunText}: the program has none such "
        "(renamed or removed since the tests were registered? Build the program again).")
endif()

message("\nThe program stopped${where} (${result}) before these cases of the group ran: ${unrunText}. "
    "Each of them alone:")
foreach(case IN LISTS unrun)
    execute_process(COMMAND "${EXE}" "--gtest_filter=${case}" --gtest_color=no
        OUTPUT_VARIABLE alone ERROR_VARIABLE alone
        RESULT_VARIABLE aloneResult)
    case_fate("${alone}" "${case}" fate)
    if(aloneResult EQUAL 0 AND fate STREQUAL "ran")
        message("  ${case}: passed")
    else()
        message("  ${case}: FAILED (${aloneResult})\n${alone}")
    endif()
endforeach()
fail("${EXE}: ${result}${where}")
