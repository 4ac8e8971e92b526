#pragma once

#include "finance/forms/EntryForm.h"
#include "model/CategoryStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A pinned "now", a fresh settings store and a category list of its own for
// every test of the entry forms.
class FormsTest : public ::testing::Test
{
protected:
    FormsTest()
        : m_clock(now())
    {
        auto defaults = std::make_unique<MemoryUserDefaults>();
        m_defaults = defaults.get();
        UserDefaults::setStandard(std::move(defaults));
        CategoryStore::resetShared();
        m_categories = std::make_unique<CategoryStore>(*m_defaults);
    }
    ~FormsTest() override { CategoryStore::resetShared(); }

    static QDateTime now() { return QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26)); }

    static QString id(int n) { return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }
    static std::optional<QUuid> uuid(int n) { return QUuid::fromString(id(n)); }
    static QVariantMap choice(int n, const char *name)
    {
        QVariantMap m{{QStringLiteral("id"), id(n)}};
        if (name)
            m.insert(QStringLiteral("name"), QString::fromUtf8(name));
        return m;
    }

    MemoryUserDefaults *m_defaults = nullptr;
    std::unique_ptr<CategoryStore> m_categories;

private:
    ScopedClock m_clock;
};

// A fixture for a form whose results the test reads back from m_calls.
template<typename Values>
class RecordingFormTest : public FormsTest
{
protected:
    [[nodiscard]] std::function<void(const Values &)> recorder()
    {
        return [this](const Values &v) { m_calls.push_back(v); };
    }

    std::vector<Values> m_calls;
};

// A form that adds a record or edits the one given, filled from it.
template<typename Form, typename Values>
class EditingFormTest : public RecordingFormTest<Values>
{
protected:
    std::unique_ptr<Form> makeForm(const QVariantMap &editing = {})
    {
        auto form = std::make_unique<Form>();
        form->setEditing(editing);
        form->setOnSave(this->recorder());
        form->prefill();
        return form;
    }
};

// A form that adds a record, paid in cash, by debit or by one of the cards.
template<typename Form, typename Values>
class CardPaymentFormTest : public RecordingFormTest<Values>
{
protected:
    std::unique_ptr<Form> makeForm(bool withCards)
    {
        auto form = std::make_unique<Form>();
        if (withCards)
            form->setCreditCards({FormsTest::choice(1, "Gold"), FormsTest::choice(2, nullptr)});
        form->setOnAdd(this->recorder());
        return form;
    }
};
