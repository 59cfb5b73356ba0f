# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_e2e(large_file_first_screen)
