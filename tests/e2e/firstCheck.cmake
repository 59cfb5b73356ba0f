# SPDX-License-Identifier: GPL-3.0-or-later
# The first Check Spelling after the engine created a new dictionary at start-up.
penwick_add_e2e(first_check_after_new_dictionary)
