#include <QGuiApplication>

#include <gtest/gtest.h>

// The context announces changes and answers arrive on the event loop, so
// the tests run inside an application object.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
