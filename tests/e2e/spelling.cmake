# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_e2e(spell_check_dialog)
