#pragma once

#include <concepts>

// The table-group marker. A type lists its marked members through a
// `VisitDataNodes(visitor)` template; Init gives every listed member a
// freshly constructed object and then does the same for that object's own
// marked members.
struct DataNode {
    template <class Target>
    static void Init(Target& target)
    {
        if constexpr (requires { target.VisitDataNodes([](auto&) {}); }) {
            target.VisitDataNodes([](auto& member) {
                using Member = std::remove_cvref_t<decltype(member)>;
                member = Member {};
                Init(member);
            });
        }
    }
};
