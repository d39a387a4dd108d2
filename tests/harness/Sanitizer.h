#pragma once
// Whether the build runs under AddressSanitizer, some twenty times slower:
// the longest tests play fewer cases there.
namespace testenv {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

} // namespace testenv
