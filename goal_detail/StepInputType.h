#pragma once

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

// How a step is ticked off. The raw texts are what the store keeps in a step's
// inputType, so they never change.
enum class StepInputType {
    Checkbox,   // "Complete"
    InputField, // "Write a note"
};

[[nodiscard]] QString stepInputTypeRawValue(StepInputType type);
// Exact, case-sensitive match of a raw text; anything else has no case.
[[nodiscard]] std::optional<StepInputType> stepInputTypeFromRawValue(const QString &raw);
// A stored step reads as a note only for the exact text "Write a note"; every
// other value, missing included, is a check box.
[[nodiscard]] StepInputType stepInputTypeOfStored(const std::optional<QString> &stored);

// A step being drafted in the add-milestone sheet. It becomes a Step record
// only when the milestone is saved; its id only tells drafts apart.
struct PendingStep
{
    QUuid id = QUuid::createUuid();
    QString title;
    StepInputType inputType = StepInputType::Checkbox;
};
