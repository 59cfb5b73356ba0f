# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.h ${CMAKE_CURRENT_LIST_DIR}/WordClassifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassifierCore.h
    ${CMAKE_CURRENT_LIST_DIR}/PlainRules.h ${CMAKE_CURRENT_LIST_DIR}/PlainRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastClassifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LowerToAnsi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupMemo.h ${CMAKE_CURRENT_LIST_DIR}/LookupMemo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.h ${CMAKE_CURRENT_LIST_DIR}/DocumentCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CheckEntries.h
    ${CMAKE_CURRENT_LIST_DIR}/PlainCheck.h ${CMAKE_CURRENT_LIST_DIR}/PlainCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpanCheck.h ${CMAKE_CURRENT_LIST_DIR}/SpanCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpanThreads.h ${CMAKE_CURRENT_LIST_DIR}/SpanThreads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TokenMemo.h
    ${CMAKE_CURRENT_LIST_DIR}/StreamingCheck.h ${CMAKE_CURRENT_LIST_DIR}/StreamingCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamingProseCheck.h ${CMAKE_CURRENT_LIST_DIR}/StreamingProseCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderedStretches.h
    ${CMAKE_CURRENT_LIST_DIR}/CheckReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Suggestions.h ${CMAKE_CURRENT_LIST_DIR}/Suggestions.cpp)
# The pipe protocol of ispell-like checkers, spoken by penwick-spell -a.
target_sources(core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/IspellPipe.h ${CMAKE_CURRENT_LIST_DIR}/IspellPipe.cpp)
