#include "window_fixture.h"

#include "initial_sample.h"
#include "system_decimal_separator.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace samplestat::testing {
namespace {

// Sets (or, given no value, removes) an environment variable until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            before_ = qgetenv(name);
        value != nullptr ? qputenv(name, value) : qunsetenv(name);
    }
    ~ScopedVariable() { before_ ? qputenv(name_, *before_) : qunsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> before_;
};

TEST(SystemDecimalSeparator, AgreesWithQtAtStartUp) {
    EXPECT_EQ(systemDecimalSeparator(), runSeparator());
}

using LocaleChange = WindowTest;

TEST_F(LocaleChange, TheNextCommandReadsAndWritesWithTheSeparatorTheUserHasNow) {
    const bool comma = runSeparator() == DecimalSeparator::comma();
    const DecimalSeparator other = comma ? DecimalSeparator::point() : DecimalSeparator::comma();
    const QString otherText = comma ? "." : ",";
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable numeric("LC_NUMERIC", comma ? "C.UTF-8" : "ru_RU.UTF-8");
    QEvent change(QEvent::LocaleChange); // as the platform announces it, to the application
    QApplication::sendEvent(qApp, &change);

    { // the memo still holds the start-up separator, so the first line no longer reads
        const ErrorBoxWatch box(window);
        click(window.Button1);
        EXPECT_EQ(box.text, "'" + local("4,29") + "' is not a valid floating point value.");
    }
    window.Memo1->setPlainText(QString::fromStdString(initialMemoText(other)));
    click(window.Button1);
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 209);
    EXPECT_EQ(lines[103], "0" + otherText + "06");
    EXPECT_EQ(lines[202], "1" + otherText + "135");
}

} // namespace
} // namespace samplestat::testing
