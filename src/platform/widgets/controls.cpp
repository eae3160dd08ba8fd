#include "controls.h"

#include "form.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace quorlin {

namespace {
QString q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
} // namespace

void realignParent(QWidget* control) {
    if (auto* form = dynamic_cast<TForm*>(control->parentWidget()))
        form->realign();
}

TLabel::TLabel(QWidget* parent) : TControlOf<QLabel>(parent) {}

void TLabel::setCaption(const std::string& text) {
    setText(q(text));
}

TButton::TButton(QWidget* parent) : TControlOf<QPushButton>(parent) {
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        Application().guard([this] {
            if (OnClick)
                OnClick();
        });
    });
}

void TButton::setCaption(const std::string& text) {
    setText(q(text));
}

TCheckBox::TCheckBox(QWidget* parent) : TControlOf<QCheckBox>(parent) {}

void TCheckBox::setCaption(const std::string& text) {
    setText(q(text));
}

TComboBox::TComboBox(QWidget* parent) : TControlOf<QComboBox>(parent) {
    setEditable(false);
    // activated is the user's choice (mouse, keys, wheel); setCurrentIndex does not raise it.
    QObject::connect(this, &QComboBox::activated, this, [this](int) {
        Application().guard([this] {
            if (OnChange)
                OnChange();
        });
    });
}

void TComboBox::addItem(const std::string& text) {
    QComboBox::addItem(q(text));
}

std::string TComboBox::Item(int index) const {
    return itemText(index).toStdString();
}

void TComboBox::setItemIndex(int index) {
    setCurrentIndex(index);
}

TMemo::TMemo(QWidget* parent) : TControlOf<QPlainTextEdit>(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = virtualKeyOf(event->key());
        const int pressed = key;
        Application().guard([&] { OnKeyDown(key, shiftStateOf(event->modifiers())); });
        if (pressed != 0 && key == 0) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    const QString text = toPlainText();
    if (text.isEmpty())
        return lines;
    const QStringList parts = text.split('\n');
    lines.reserve(static_cast<size_t>(parts.size()));
    for (const QString& part : parts)
        lines.push_back(part.toStdString());
    // A final line end starts no line of its own.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

void TMemo::setLines(const std::vector<std::string>& lines) {
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += q(lines[i]);
    }
    setPlainText(text);
}

bool TOpenDialog::Execute() {
    FileDialogRequest request;
    request.filter = Filter;
    request.fileName = FileName;
    request.initialDir = InitialDir;
    auto chosen = Application().host().openFile(request);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

bool TSaveDialog::Execute() {
    FileDialogRequest request;
    request.filter = Filter;
    request.fileName = FileName;
    request.initialDir = InitialDir;
    request.defaultExt = DefaultExt;
    request.overwritePrompt = OverwritePrompt;
    auto chosen = Application().host().saveFile(request);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

} // namespace quorlin
