<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>check</name>
    <message>
        <source>the program rejects this script</source>
        <translation>программа не принимает этот сценарий</translation>
    </message>
</context>
</TS>
