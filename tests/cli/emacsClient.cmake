# SPDX-License-Identifier: GPL-3.0-or-later
# Emacs (a test package of scripts/install-deps.sh) runs penwick-spell as
# its ispell.
add_test(NAME e2e_emacs_client
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/isolated.sh
                 bash ${PROJECT_SOURCE_DIR}/tests/cli/emacs_client.sh $<TARGET_FILE:penwick-spell>)
set_tests_properties(e2e_emacs_client PROPERTIES TIMEOUT 180)
