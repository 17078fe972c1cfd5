#include "guarded_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One application for the whole run, made when the tests start (listing them needs none),
// guarded as the program's own.
class Application : public ::testing::Environment {
public:
    Application(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override {
        application_ = std::make_unique<samplestat::GuardedApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Application(argc, argv));
    return RUN_ALL_TESTS();
}
