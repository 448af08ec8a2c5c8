/*
 * Holds the app-wide Theme singleton, one heap instance shared by C++ and QML. Its theme data is
 * replaced as a whole and announced with one signal.
 */
#include "ui/theme/theme.h"

#include "ui/theme/default_light_theme.h"

#include <QQmlEngine>

Theme::Theme()
    : m_data(DefaultLightTheme::shell(QString::fromLatin1(shellFontFamily), QColor::fromRgba(BrandColors::pink)))
{
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme;
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Theme::setData(const ThemeData &data)
{
    // Equal data emits nothing, so no QML binding re-evaluates.
    if (data == m_data)
        return;
    m_data = data;
    Q_EMIT themeChanged();
}

QColor Theme::alpha(const QColor &color, qreal opacity)
{
    QColor copy = color;
    copy.setAlphaF(float(opacity));
    return copy;
}
