# SPDX-License-Identifier: GPL-3.0-or-later
# Recovery copies: kills at random moments, and clean exits.
penwick_add_e2e(recovery_after_kill)
penwick_add_e2e(recovery_clean_exits)
