<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="ru_RU">
<context>
    <name>ExampleWindow</name>
    <message>
        <source>Пример</source>
        <translation>Modelo</translation>
    </message>
</context>
<context>
    <name>TGame</name>
    <message>
        <source>Нет картинок. Программа будет завершена!</source>
        <translation>Nenhum desenho encontrado. O programa vai fechar.</translation>
    </message>
    <message>
        <source>Картинки №%1 уже не существует. Программа будет завершена!</source>
        <extracomment>%1: the picture&apos;s number</extracomment>
        <translation>O desenho nº %1 não existe mais. O programa vai fechar.</translation>
    </message>
    <message>
        <source>Загружаемая картинка №%1 имеет больше %2 цветов в палитре. Необходимо уменьшить количество цветов хотя бы до %2. Программа будет завершена!</source>
        <extracomment>%1: the picture&apos;s number; %2: the most colours a picture may have (10)</extracomment>
        <translation>O desenho nº %1 tem mais de %2 cores na paleta. É preciso reduzir para no máximo %2 cores. O programa vai fechar.</translation>
    </message>
    <message>
        <source>Выбор картинки</source>
        <translation>Escolher um desenho</translation>
    </message>
    <message>
        <source>Пожалуйста, введите номер картинки:</source>
        <translation>Digite o número do desenho:</translation>
    </message>
    <message>
        <source>Напечатать пустую страницу, чтобы раскрашивать карандашами? Если нет, картинка будет напечатана такой, какой она раскрашена сейчас.</source>
        <translation>Imprimir uma página em branco para colorir com lápis de cor? Se não, o desenho é impresso como está colorido agora.</translation>
    </message>
</context>
</TS>
