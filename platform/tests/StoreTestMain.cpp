#include <QCoreApplication>

#include <gtest/gtest.h>

// Store tests wait on queued announcements, so they need an event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
