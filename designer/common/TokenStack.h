#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vude {

// A last-in first-out store of text tokens: the group file's reader pushes the patterns of
// one line and pops them back.
class TokenStack {
public:
    void push(std::string token) { tokens.push_back(std::move(token)); }
    // The token pushed last; the stack must not be empty.
    std::string pop() {
        std::string token = std::move(tokens.back());
        tokens.pop_back();
        return token;
    }
    int length() const { return static_cast<int>(tokens.size()); }

private:
    std::vector<std::string> tokens;
};

} // namespace vude
