#pragma once

namespace kv {

// Asks the maker's web server for the current version and warns when it differs.
class UpdateCheck {
public:
    virtual ~UpdateCheck() = default;
    virtual void startUpdateCheck() = 0;
};

// Makes no check.
class NoUpdateCheck : public UpdateCheck {
public:
    void startUpdateCheck() override {}
};

} // namespace kv
