/*
 * Edits many profiles through one set of controls, which belong to the profile at
 * m_copy.currentProfile. Choosing another row checks the controls, stores them in the old
 * profile's copy and then shows the new one. apply() stores the controls once more and writes the
 * copies to those profiles that still exist in the graph. A negative currentProfile means there is
 * nothing to edit, and storing, checking and applying then do nothing.
 */
#include "ProfilesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <iterator>

#include "ColorButton.h"
#include "Graph.h"
#include "Selection.h"

namespace {

constexpr int kMaxWidth = 20;
constexpr int kMaxPatternLength = 63;

QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

std::string latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

CProfilesPage::CProfilesPage(Graph& graph, PropertiesCopy& copy)
    : CPropertyPage(graph, copy, QStringLiteral("Profiles")) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Profile configuration"));
    auto* form = new QFormLayout(group);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("profileList"));
    m_list->setEnabled(false);
    form->addRow(new QLabel(QStringLiteral("Name:")));
    form->addRow(m_list);
    m_visible = new QCheckBox(QStringLiteral("Visible"));
    m_visible->setObjectName(QStringLiteral("profileVisible"));
    form->addRow(m_visible);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("profileType"));
    m_type->addItems(lineTypeNames(true));
    m_type->setEnabled(false);
    form->addRow(QStringLiteral("Line template :"), m_type);
    m_pattern = new QLineEdit;
    m_pattern->setObjectName(QStringLiteral("profilePattern"));
    m_pattern->setMaxLength(kMaxPatternLength);
    m_pattern->setToolTip(QStringLiteral("Dash and gap lengths in pixels, such as 10 5 2 5"));
    m_patternBox = withMessage(m_pattern);
    m_patternBox->hide();
    form->addRow(QString(), m_patternBox);
    m_color = new ColorButton(ColorButton::Swatch);
    m_color->setObjectName(QStringLiteral("profileColor"));
    form->addRow(QStringLiteral("Color:"), m_color);
    m_width = new QLineEdit;
    m_width->setObjectName(QStringLiteral("profileWidth"));
    m_width->setEnabled(false);
    m_width->setToolTip(QStringLiteral("1 to %1 pixels").arg(kMaxWidth));
    fitNumber(m_width);
    form->addRow(QStringLiteral("Line width:"), withMessage(m_width));
    layout->addWidget(group);

    watch(m_list);
    watch(m_visible);
    watch(m_type);
    watch(m_pattern);
    watch(m_width);
    m_color->onPicked = [this] { setModified(true); };
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 stands for no current item.
        if (row < 0 || row == m_copy.currentProfile) return;
        // A width that cannot be kept holds the user on the profile until it is mended.
        if (!validate()) {
            const QSignalBlocker blocker(m_list);
            m_list->setCurrentRow(m_copy.currentProfile);
            return;
        }
        // Has to come before currentProfile changes; afterwards the same call would write the old
        // profile's values into the new one.
        storeControls();
        m_copy.currentProfile = row;
        showProfile();
    });
    // activated follows a user's choice and not setCurrentIndex(), which is why showProfile()
    // calls showPattern() itself.
    connect(m_type, QOverload<int>::of(&QComboBox::activated), this, [this] { showPattern(); });
    fill();
}

void CProfilesPage::fill() {
    // Without profiles the list, the type and the width stay disabled, as the constructor left
    // them.
    if (m_copy.profiles.empty()) return;
    // clear() can change the current row; with the list's signals blocked, the row handler does
    // not run on a half-filled list.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->setEnabled(true);
    // Counts the nameless ones alone: A, blank, B, blank are listed as A, unnamed profile 1, B,
    // unnamed profile 2.
    int unnamed = 0;
    for (const PropertiesCopy::ProfileCopy& profile : m_copy.profiles)
        m_list->addItem(profile.name.empty() ? QStringLiteral("unnamed profile %1").arg(++unnamed)
                                             : fromLatin1(profile.name));
    // The blinking profile, or the curve it is a piece of, is shown first.
    const int flashing = m_graph.selection().state().flashingIndex;
    // flashing is a position in the graph's own collection, which need not match the rows here, so
    // the key links the two. If no row is found, row 0 is shown.
    int shown = -1;
    if (flashing >= 0 && flashing < static_cast<int>(m_graph.profiles().size()))
        shown = m_copy.positionOf(std::next(m_graph.profiles().begin(), flashing)->first);
    m_copy.currentProfile = shown >= 0 ? shown : 0;
    m_type->setEnabled(true);
    m_width->setEnabled(true);
    showProfile();
}

void CProfilesPage::showProfile() {
    const int current = m_copy.currentProfile;
    if (current < 0) return;
    const PropertiesCopy::ProfileCopy& profile = m_copy.profiles[current];
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(current);
    }
    m_visible->setChecked(profile.shown != 0);
    if (profile.type >= LT_SOLID && profile.type <= LT_CUSTOM)
        m_type->setCurrentIndex(profile.type - 1);
    showPattern();
    m_width->setText(QString::number(profile.width));
    m_color->setColor(profile.color);
}

void CProfilesPage::showPattern() {
    const int current = m_copy.currentProfile;
    const bool custom = m_type->currentIndex() + 1 == LT_CUSTOM;
    // Choosing LT_CUSTOM loads the pattern held in the copy, so text typed but not yet stored is
    // replaced.
    if (custom && current >= 0) m_pattern->setText(fromLatin1(m_copy.profiles[current].pattern));
    m_patternBox->setVisible(custom);
}

void CProfilesPage::storeControls() {
    const int current = m_copy.currentProfile;
    if (current < 0) return;
    PropertiesCopy::ProfileCopy& profile = m_copy.profiles[current];
    readInt(m_width, 1, kMaxWidth, profile.width);
    profile.color = m_color->color();
    profile.type = m_type->currentIndex() + 1;
    // For other types the pattern field is hidden and the copy keeps its earlier text.
    if (profile.type == LT_CUSTOM) profile.pattern = latin1(m_pattern->text());
    profile.shown = m_visible->isChecked() ? 1 : 0;
}

void CProfilesPage::showCopy() {
    showProfile();
}

void CProfilesPage::check() {
    if (m_copy.currentProfile < 0) return;
    int width = 0;
    readInt(m_width, 1, kMaxWidth, width);
    // LinePen reads the text with the same parser, so what passes here can make a pen: 10 5
    // passes, while 0 0, 10 -5 and seventeen entries do not.
    if (m_type->currentIndex() + 1 == LT_CUSTOM &&
        LinePen::parsePattern(latin1(m_pattern->text())).isEmpty())
        complain(m_pattern, QStringLiteral("Enter dash and gap lengths in pixels, such as 10 5."));
}

void CProfilesPage::apply() {
    if (m_copy.currentProfile < 0) return;
    storeControls();
    showProfile();
    for (const PropertiesCopy::ProfileCopy& copy : m_copy.profiles) {
        // A profile deleted while the dialog was open has nothing left to change.
        Profile* profile = m_graph.profile(copy.key);
        if (!profile) continue;
        LinePen& line = profile->line();
        // The text goes in before the type, so setType() builds the custom pen from it and not
        // from the previous pattern.
        if (copy.type == LT_CUSTOM) line.setPattern(copy.pattern);
        line.setType(copy.type);
        line.setWidth(copy.width);
        line.setColor(copy.color);
        profile->setShown(copy.shown != 0);
    }
    for (const PropertiesCopy::Follower& follower : m_copy.followers) {
        Profile* piece = m_graph.profile(follower.key);
        if (!piece) continue;
        // leader is an index into m_copy.profiles. A piece takes the curve's colour and
        // visibility, while its line type, pattern and width stay its own.
        const PropertiesCopy::ProfileCopy& curve = m_copy.profiles[follower.leader];
        piece->line().setColor(curve.color);
        piece->setShown(curve.shown != 0);
    }
    repaintChart();
}
