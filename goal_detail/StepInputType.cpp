/*
 * Converts between the two input types and their stored texts; one reader reports unknown text as
 * no value, the other falls back to a check box.
 */
#include "goal_detail/StepInputType.h"

namespace {
const QString kComplete = QStringLiteral("Complete");
const QString kWriteANote = QStringLiteral("Write a note");
} // namespace

QString stepInputTypeRawValue(StepInputType type)
{
    return type == StepInputType::InputField ? kWriteANote : kComplete;
}

std::optional<StepInputType> stepInputTypeFromRawValue(const QString &raw)
{
    if (raw == kComplete)
        return StepInputType::Checkbox;
    if (raw == kWriteANote)
        return StepInputType::InputField;
    return std::nullopt;
}

StepInputType stepInputTypeOfStored(const std::optional<QString> &stored)
{
    // The presence test must come first, since reading an empty optional is undefined.
    return stored && *stored == kWriteANote ? StepInputType::InputField : StepInputType::Checkbox;
}
