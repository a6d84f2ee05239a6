@Group
@
