# Fails when a file of the game core reaches past its layer: a widget, a socket or network
# class, or a header of the layers built on top of core (platform, net, ui, audio, finder).
# Run as: cmake -DCORE_DIR=<folder> [-DSTAMP=<file>] -P CheckCoreLayer.cmake
if(NOT CORE_DIR)
    message(FATAL_ERROR "CheckCoreLayer: CORE_DIR not set")
endif()

file(GLOB_RECURSE files ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp ${CORE_DIR}/*.in)
set(forbidden
    "#[ \t]*include[ \t]*[<\"]Qt(Widgets|Network)/"
    "#[ \t]*include[ \t]*[<\"](platform|net|ui|audio|finder)/"
    "#[ \t]*include[ \t]*<Q(Widget|Application|Dialog|MainWindow|Label|LineEdit|PushButton|MessageBox|Menu|MenuBar|Action|AbstractButton|TextEdit|ListWidget|TableWidget|ComboBox|CheckBox|Frame|Layout|BoxLayout|GridLayout|ScrollArea|Style)>"
    "#[ \t]*include[ \t]*<Q(TcpSocket|TcpServer|UdpSocket|AbstractSocket|SslSocket|HostAddress|HostInfo|Network[A-Za-z]*|LocalSocket)>"
    "#[ \t]*include[ \t]*<(sys/socket.h|netinet/[a-z_]+.h|arpa/inet.h|winsock2?.h)>")

set(failures "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "#[ \t]*include")
    foreach(line ${lines})
        foreach(pattern ${forbidden})
            if(line MATCHES "${pattern}")
                string(APPEND failures "  ${file}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "The game core must not include widget, socket or upper-layer headers:\n"
                        "${failures}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
