<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="ru_RU">
<context>
    <name>ExampleWindow</name>
    <message>
        <source>Пример</source>
        <translation>Зразок</translation>
    </message>
</context>
<context>
    <name>TGame</name>
    <message>
        <source>Нет картинок. Программа будет завершена!</source>
        <translation>Немає жодного малюнка. Програму буде закрито.</translation>
    </message>
    <message>
        <source>Картинки №%1 уже не существует. Программа будет завершена!</source>
        <extracomment>%1: the picture&apos;s number</extracomment>
        <translation>Малюнка №%1 більше немає. Програму буде закрито.</translation>
    </message>
    <message>
        <source>Загружаемая картинка №%1 имеет больше %2 цветов в палитре. Необходимо уменьшить количество цветов хотя бы до %2. Программа будет завершена!</source>
        <extracomment>%1: the picture&apos;s number; %2: the most colours a picture may have (10)</extracomment>
        <translation>Малюнок №%1 має понад %2 кольорів у палітрі. Кількість кольорів треба зменшити щонайбільше до %2. Програму буде закрито.</translation>
    </message>
    <message>
        <source>Выбор картинки</source>
        <translation>Вибір малюнка</translation>
    </message>
    <message>
        <source>Пожалуйста, введите номер картинки:</source>
        <translation>Будь ласка, введи номер малюнка:</translation>
    </message>
    <message>
        <source>Напечатать пустую страницу, чтобы раскрашивать карандашами? Если нет, картинка будет напечатана такой, какой она раскрашена сейчас.</source>
        <translation>Надрукувати порожню сторінку, щоб розфарбовувати олівцями? Якщо ні, малюнок буде надруковано таким, яким він розфарбований зараз.</translation>
    </message>
</context>
</TS>
