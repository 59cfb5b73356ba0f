# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening that Debian builds its packages with: stack protector,
# checked string and memory functions in optimised builds, a read-only
# relocation table bound at start, position-independent executables.
# Left out of the sanitizer and fuzzing builds, which instrument the same
# calls themselves.
option(PENWICK_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(PENWICK_HARDENING AND NOT PENWICK_SANITIZE AND NOT PENWICK_TSAN AND NOT PENWICK_FUZZ)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection
        -Wformat -Werror=format-security
        # glibc wants optimisation for _FORTIFY_SOURCE, and warns otherwise.
        "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
